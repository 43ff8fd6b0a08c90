-- The counter step behind Main.SP_GeneratePK, without its checks of the caller: for the server functions
-- that write, as their owner, tables a user's role may not write (a treasury document, a voucher), after
-- checking the user's right themselves. A table-wide key comes from the one counter of every company
-- (Main.Fun_KeyCounterCompany); under a server range that counter is taken only inside the caller's range,
-- and brought into it by the repair when another company's range holds it. Not executable by users' roles.
CREATE OR REPLACE FUNCTION Main.Fun_TakeKeys(p_company integer, p_schema text, p_table text,
                                             p_count integer DEFAULT 1)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_schema text := lower(btrim(p_schema, '[] '));
    v_table text := lower(btrim(p_table, '[] '));
    v_counter integer := Main.Fun_KeyCounterCompany(p_company, p_schema, p_table);
    v_low bigint;
    v_high bigint;
    v_last bigint;
BEGIN
    IF p_count IS NULL OR p_count < 1 THEN
        RAISE EXCEPTION 'a block of % keys', p_count USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT r.low, r.high INTO v_low, v_high FROM Main.Fun_ServerKeyRange(p_company, v_schema) r;
    LOOP
        UPDATE Main.Tbl_GeneratePK g SET MaxPK = greatest(g.MaxPK::bigint, coalesce(v_low, 1) - 1) + p_count
         WHERE g.Company = v_counter AND g.SchemaName = v_schema AND g.TableName = v_table
           AND (v_high IS NULL OR g.MaxPK <= v_high AND (v_counter <> 0 OR g.MaxPK >= v_low - 1))
        RETURNING g.MaxPK INTO v_last;
        EXIT WHEN FOUND;
        PERFORM dbo.ManageDuplicatePK(p_company, v_schema, v_table);
    END LOOP;
    IF v_high IS NOT NULL AND v_last > v_high THEN
        RAISE EXCEPTION 'سریال بزرگتر از سریال پایان است.' USING ERRCODE = 'numeric_value_out_of_range';
    END IF;
    RETURN v_last - p_count + 1;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_TakeKeys(integer, text, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_TakeKeys IS
    'The next block of keys of a table, unchecked. Called by Main.SP_GeneratePK and by the server functions that write tables users may not write.';
