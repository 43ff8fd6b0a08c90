-- Keys of a table for the server functions that write many documents at once from several sessions (a
-- voucher's save and its posting): served from a block this session took earlier, so the counter row is
-- locked, until the taking transaction ends, once per block rather than by every save. The block lives in
-- a temporary table of the session owned by this function's owner: a rolled-back transaction gives back
-- its block and the counter's step together. A table of that name a user made first is refused. A session
-- that keeps refilling takes twice the block each time, up to 32 times the first: the counter is held to
-- the commit of each refill's save, which several clients saving at once wait for. With a server key range
-- the keys come from the counter itself, so a block never passes the range's end. Keys a session leaves
-- unused are lost, as keys may be. Not executable by users' roles.
CREATE OR REPLACE FUNCTION Main.Fun_TakeKeysByBlock(p_company integer, p_schema text, p_table text,
                                                    p_count integer DEFAULT 1)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_block constant integer := 1000;
    v_schema text := lower(btrim(p_schema, '[] '));
    v_table text := lower(btrim(p_table, '[] '));
    v_first bigint;
    v_block integer;
BEGIN
    IF p_count IS NULL OR p_count < 1 THEN
        RAISE EXCEPTION 'a block of % keys', p_count USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM Main.Fun_ServerKeyRange(p_company, v_schema)) THEN
        RETURN Main.Fun_TakeKeys(p_company, v_schema, v_table, p_count);
    END IF;
    IF to_regclass('pg_temp.tmp_main_keyblocks') IS NULL THEN
        CREATE TEMP TABLE tmp_main_keyblocks (Company integer, SchemaName text, TableName text,
                                              NextKey bigint NOT NULL, LastKey bigint NOT NULL,
                                              Block integer NOT NULL,
                                              PRIMARY KEY (Company, SchemaName, TableName));
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('tmp_main_keyblocks');
    UPDATE pg_temp.tmp_main_keyblocks b SET NextKey = b.NextKey + p_count
     WHERE b.Company = p_company AND b.SchemaName = v_schema AND b.TableName = v_table
       AND b.LastKey - b.NextKey + 1 >= p_count
    RETURNING b.NextKey - p_count INTO v_first;
    IF FOUND THEN
        RETURN v_first;
    END IF;
    -- A block serves at least eight such calls: a large document's save would otherwise refill, and hold
    -- the counter to its commit, every second time.
    SELECT least(2 * b.Block, 32 * c_block) INTO v_block FROM pg_temp.tmp_main_keyblocks b
     WHERE b.Company = p_company AND b.SchemaName = v_schema AND b.TableName = v_table;
    v_block := greatest(8 * p_count, coalesce(v_block, c_block));
    v_first := Main.Fun_TakeKeys(p_company, v_schema, v_table, v_block);
    INSERT INTO pg_temp.tmp_main_keyblocks AS b (Company, SchemaName, TableName, NextKey, LastKey, Block)
    VALUES (p_company, v_schema, v_table, v_first + p_count, v_first + v_block - 1, v_block)
    ON CONFLICT (Company, SchemaName, TableName)
    DO UPDATE SET NextKey = excluded.NextKey, LastKey = excluded.LastKey, Block = excluded.Block;
    RETURN v_first;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_TakeKeysByBlock(integer, text, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_TakeKeysByBlock IS
    'The next keys of a table from a block kept by the session, unchecked. Called by dbo.SP_Acc_SaveDocument, Acc.SP_SendAndSaveDocument, dbo.SP_Clr_SaveDocument and dbo.SP_Clr_AutomaticSaveDocument.';
