-- The largest RecNo present in a table or view, over the company's rows when it has a Company column
-- (kept as a number or as text), and only among low..high when a range is given; 0 when there is none.
-- Dynamic SQL: the counter calls it only to repair itself, never per key.
DROP FUNCTION IF EXISTS Main.Fun_MaxPK(integer, text, text);
CREATE OR REPLACE FUNCTION Main.Fun_MaxPK(p_company integer, p_schema text, p_table text, p_low bigint DEFAULT 0,
                                          p_high bigint DEFAULT 0)
RETURNS bigint LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_relation regclass := to_regclass(format('%I.%I', lower(btrim(p_schema, '[] ')), lower(btrim(p_table, '[] '))));
    v_key_type regtype;
    v_company_type regtype;
    v_key text;
    v_sql text;
    v_max bigint;
BEGIN
    IF v_relation IS NULL THEN
        RAISE EXCEPTION 'relation %.% does not exist', p_schema, p_table USING ERRCODE = 'undefined_table';
    END IF;
    SELECT atttypid::regtype INTO v_key_type
      FROM pg_attribute WHERE attrelid = v_relation AND attname = 'recno' AND attnum > 0 AND NOT attisdropped;
    IF v_key_type IS NULL THEN
        RAISE EXCEPTION 'relation %.% has no RecNo column', p_schema, p_table USING ERRCODE = 'undefined_column';
    END IF;
    SELECT atttypid::regtype INTO v_company_type
      FROM pg_attribute WHERE attrelid = v_relation AND attname = 'company' AND attnum > 0 AND NOT attisdropped;
    -- An integer key is read as it stands, so that the maximum comes from the index.
    v_key := CASE WHEN v_key_type IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype)
                  THEN format('%I', 'recno') ELSE format('%I::bigint', 'recno') END;
    v_sql := format('SELECT max(%s) FROM %s WHERE true', v_key, v_relation);
    IF v_company_type IS NOT NULL THEN
        v_sql := v_sql || format(' AND %I = $1::%s', 'company', v_company_type);
    END IF;
    IF p_low > 0 AND p_high > 0 THEN
        v_sql := v_sql || format(' AND %s BETWEEN $2 AND $3', v_key);
    END IF;
    EXECUTE v_sql INTO v_max USING p_company::text, p_low, p_high;
    RETURN coalesce(v_max, 0);
END $$;

-- The keys this server may create for a company when the database is replicated and its range is switched
-- on; no row otherwise. The replication's own tables (schema Rep) are kept per server and take no range.
CREATE OR REPLACE FUNCTION Main.Fun_ServerKeyRange(p_company integer, p_schema text)
RETURNS TABLE (low bigint, high bigint) LANGUAGE sql STABLE AS $$
    SELECT s.LowID, s.HighID FROM Rep.Tbl_DefineServer s
     WHERE s.Company = p_company AND s.Self = 1 AND s.Active = 1 AND s.LowID > 0 AND s.HighID > 0
       AND lower(btrim(p_schema, '[] ')) <> 'rep'
     ORDER BY s.RecNo LIMIT 1
$$;

-- A block of p_count new keys of a table for a company; the result is the first, the others follow it
-- one by one. One statement on the counter row, so that concurrent callers never share a key; the row
-- is made, and brought above the keys already present, by the repair (also when a range switched on
-- later leaves it past the range's end). With a server range the keys lie
-- inside it, and a block that would pass its end is refused. Called outside the user's transaction, so
-- a rollback never hands a key out twice.
DROP FUNCTION IF EXISTS Main.SP_GeneratePK(integer, text, text);
CREATE OR REPLACE FUNCTION Main.SP_GeneratePK(p_company integer, p_schema text, p_table text,
                                              p_count integer DEFAULT 1)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_schema text := lower(btrim(p_schema, '[] '));
    v_table text := lower(btrim(p_table, '[] '));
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
         WHERE g.Company = p_company AND g.SchemaName = v_schema AND g.TableName = v_table
           AND (v_high IS NULL OR g.MaxPK <= v_high)
        RETURNING g.MaxPK INTO v_last;
        EXIT WHEN FOUND;
        PERFORM dbo.ManageDuplicatePK(p_company, v_schema, v_table);
    END LOOP;
    IF v_high IS NOT NULL AND v_last > v_high THEN
        RAISE EXCEPTION 'سریال بزرگتر از سریال پایان است.' USING ERRCODE = 'numeric_value_out_of_range';
    END IF;
    RETURN v_last - p_count + 1;
END $$;

-- Users' roles may not write the counters: they take keys only through this function, as its owner.
REVOKE ALL ON FUNCTION Main.SP_GeneratePK(integer, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_GeneratePK(integer, text, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_MaxPK IS
    'The largest RecNo of a table over the company rows. Called by Main.SP_GeneratePK and dbo.ManageDuplicatePK.';
COMMENT ON FUNCTION Main.SP_GeneratePK IS
    'A new key of a table for a company, never handed out before. Called by fGeneratePK on the tunnel connection and by the patch runner.';

COMMENT ON FUNCTION Main.Fun_ServerKeyRange IS
    'The key range this server may hand out for a company when replication ranges are on. Called by Main.SP_GeneratePK and dbo.ManageDuplicatePK.';
