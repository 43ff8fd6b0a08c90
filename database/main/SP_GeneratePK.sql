-- The largest RecNo present in a table or view, over the company's rows when it has a Company column
-- (kept as a number or as text); 0 when there is none.
CREATE OR REPLACE FUNCTION Main.Fun_MaxPK(p_company integer, p_schema text, p_table text)
RETURNS bigint LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_relation regclass := to_regclass(format('%I.%I', lower(btrim(p_schema, '[] ')), lower(btrim(p_table, '[] '))));
    v_key_type regtype;
    v_company_type regtype;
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
    v_sql := CASE WHEN v_key_type IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype)
                  THEN format('SELECT max(%I) FROM %s', 'recno', v_relation)
                  ELSE format('SELECT max(%I::bigint) FROM %s', 'recno', v_relation) END;
    IF v_company_type IS NOT NULL THEN
        v_sql := v_sql || format(' WHERE %I = $1::%s', 'company', v_company_type);
    END IF;
    EXECUTE v_sql INTO v_max USING p_company::text;
    RETURN coalesce(v_max, 0);
END $$;

-- A new key of a table for a company: one atomic step on the counter, so that concurrent callers never
-- get the same key, and never below a key already present. Called outside the user's transaction, so a
-- rollback never hands a key out twice.
CREATE OR REPLACE FUNCTION Main.SP_GeneratePK(p_company integer, p_schema text, p_table text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_key integer;
BEGIN
    INSERT INTO Main.Tbl_GeneratePK AS g (Company, SchemaName, TableName, MaxPK)
    VALUES (p_company, lower(btrim(p_schema, '[] ')), lower(btrim(p_table, '[] ')),
            Main.Fun_MaxPK(p_company, p_schema, p_table) + 1)
    ON CONFLICT (Company, SchemaName, TableName)
    DO UPDATE SET MaxPK = greatest(g.MaxPK + 1, EXCLUDED.MaxPK)
    RETURNING g.MaxPK INTO v_key;
    RETURN v_key;
END $$;
