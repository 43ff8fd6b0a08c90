-- Keys of several tables at once for the server functions that write many documents at once from several
-- sessions (Main.Fun_TakeKeysByBlock, which takes one table's through this): the first of p_counts[i] keys of
-- p_tables[i] each, in the tables' order, served from blocks this session took earlier, so each counter row
-- is locked, until the taking transaction ends, once per block rather than by every save. The blocks live in
-- a temporary table of the session owned by this function's owner, checked once a call: a rolled-back
-- transaction gives back its blocks and the counters' steps together. A table of that name a user made first
-- is refused. A session that keeps refilling a table's block takes twice the block each time, up to 32 times
-- the first: the counter is held to the commit of each refill's save, which several clients saving at once
-- wait for. With a server key range the keys come from the counters themselves, so a block never passes the
-- range's end. Keys a session leaves unused are lost, as keys may be. Not executable by users' roles.
CREATE OR REPLACE FUNCTION Main.Fun_TakeKeyBlocks(p_company integer, p_schema text, p_tables text[],
                                                  p_counts integer[])
RETURNS integer[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_block constant integer := 1000;
    v_schema text := lower(btrim(p_schema, '[] '));
    v_table text;
    v_ranged boolean;
    v_firsts integer[] := '{}';
    v_first bigint;
    v_block integer;
BEGIN
    IF coalesce(cardinality(p_tables), 0) = 0 OR cardinality(p_tables) IS DISTINCT FROM cardinality(p_counts) THEN
        RAISE EXCEPTION 'blocks of % keys of %', p_counts, p_tables USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- The session's blocks are asked for once, and each table's served by a statement of its own (one
    -- statement over all the tables costs more than one each).
    v_ranged := EXISTS (SELECT 1 FROM Main.Fun_ServerKeyRange(p_company, v_schema));
    IF NOT v_ranged THEN
        IF to_regclass('pg_temp.tmp_main_keyblocks') IS NULL THEN
            CREATE TEMP TABLE tmp_main_keyblocks (Company integer, SchemaName text, TableName text,
                                                  NextKey bigint NOT NULL, LastKey bigint NOT NULL,
                                                  Block integer NOT NULL,
                                                  PRIMARY KEY (Company, SchemaName, TableName));
        END IF;
        PERFORM Main.SP_RequireOwnTempTable('tmp_main_keyblocks');
    END IF;
    FOR i IN 1 .. cardinality(p_tables) LOOP
        IF p_counts[i] IS NULL OR p_counts[i] < 1 THEN
            RAISE EXCEPTION 'a block of % keys', p_counts[i] USING ERRCODE = 'invalid_parameter_value';
        END IF;
        v_table := lower(btrim(p_tables[i], '[] '));
        IF v_ranged THEN
            -- With a server key range the keys come from the counter itself.
            v_first := Main.Fun_TakeKeys(p_company, v_schema, v_table, p_counts[i]);
        ELSE
            UPDATE pg_temp.tmp_main_keyblocks b SET NextKey = b.NextKey + p_counts[i]
             WHERE b.Company = p_company AND b.SchemaName = v_schema AND b.TableName = v_table
               AND b.LastKey - b.NextKey + 1 >= p_counts[i]
            RETURNING b.NextKey - p_counts[i] INTO v_first;
            IF NOT FOUND THEN
                -- A block serves at least eight such calls: a large document's save would otherwise
                -- refill, and hold the counter to its commit, every second time.
                SELECT least(2 * b.Block, 32 * c_block) INTO v_block FROM pg_temp.tmp_main_keyblocks b
                 WHERE b.Company = p_company AND b.SchemaName = v_schema AND b.TableName = v_table;
                v_block := greatest(8 * p_counts[i], coalesce(v_block, c_block));
                v_first := Main.Fun_TakeKeys(p_company, v_schema, v_table, v_block);
                INSERT INTO pg_temp.tmp_main_keyblocks AS b (Company, SchemaName, TableName, NextKey, LastKey,
                                                             Block)
                VALUES (p_company, v_schema, v_table, v_first + p_counts[i], v_first + v_block - 1, v_block)
                ON CONFLICT (Company, SchemaName, TableName)
                DO UPDATE SET NextKey = excluded.NextKey, LastKey = excluded.LastKey, Block = excluded.Block;
            END IF;
        END IF;
        v_firsts[i] := v_first;
    END LOOP;
    RETURN v_firsts;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_TakeKeyBlocks(integer, text, text[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_TakeKeyBlocks IS
    'The next keys of several tables from blocks kept by the session, unchecked. Called by Main.Fun_TakeKeysByBlock and dbo.SP_Acc_SaveDocument.';
