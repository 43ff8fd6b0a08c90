-- The largest key present in a table or view (its RecNo, or for a table keyed otherwise, such as voucher
-- lines by DRecNo, the one primary-key column besides Company), over the company's rows when it has a Company column
-- (kept as a number or as text) unless p_company is 0 (a table-wide key's counter: every company's rows),
-- and only among low..high when a range is given; 0 when there is none.
-- Dynamic SQL: the counter calls it only to repair itself, never per key.
DROP FUNCTION IF EXISTS Main.Fun_MaxPK(integer, text, text);
CREATE OR REPLACE FUNCTION Main.Fun_MaxPK(p_company integer, p_schema text, p_table text, p_low bigint DEFAULT 0,
                                          p_high bigint DEFAULT 0)
RETURNS bigint LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_relation regclass := to_regclass(format('%I.%I', lower(btrim(p_schema, '[] ')), lower(btrim(p_table, '[] '))));
    v_key_type regtype;
    v_company_type regtype;
    v_key_name text := 'recno';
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
        SELECT a.attname, a.atttypid::regtype INTO v_key_name, v_key_type
          FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
         WHERE i.indrelid = v_relation AND i.indisprimary AND a.attname <> 'company'
           AND (SELECT count(*) FROM unnest(i.indkey) k) = CASE WHEN EXISTS (
                   SELECT 1 FROM pg_attribute c WHERE c.attrelid = v_relation AND c.attname = 'company'
                      AND c.attnum = ANY (i.indkey)) THEN 2 ELSE 1 END;
    END IF;
    IF v_key_type IS NULL THEN
        RAISE EXCEPTION 'relation %.% has no RecNo column', p_schema, p_table USING ERRCODE = 'undefined_column';
    END IF;
    SELECT atttypid::regtype INTO v_company_type
      FROM pg_attribute WHERE attrelid = v_relation AND attname = 'company' AND attnum > 0 AND NOT attisdropped;
    -- An integer key is read as it stands, so that the maximum comes from the index.
    v_key := CASE WHEN v_key_type IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype)
                  THEN format('%I', v_key_name) ELSE format('%I::bigint', v_key_name) END;
    v_sql := format('SELECT max(%s) FROM %s WHERE true', v_key, v_relation);
    IF v_company_type IS NOT NULL AND p_company <> 0 THEN
        v_sql := v_sql || format(' AND %I = $1::%s', 'company', v_company_type);
    END IF;
    IF p_low > 0 AND p_high > 0 THEN
        v_sql := v_sql || format(' AND %s BETWEEN $2 AND $3', v_key);
    END IF;
    EXECUTE v_sql INTO v_max USING p_company::text, p_low, p_high;
    RETURN coalesce(v_max, 0);
END $$;

-- Only through the key functions, which check the company and the table first.
REVOKE ALL ON FUNCTION Main.Fun_MaxPK(integer, text, text, bigint, bigint) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_MaxPK IS
    'The largest RecNo of a table over the company rows. Called by Main.SP_GeneratePK and dbo.ManageDuplicatePK.';
