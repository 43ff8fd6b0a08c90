-- The first column of a table's primary key; the table may be given as "schema.table" in either argument.
CREATE OR REPLACE FUNCTION Main.Fun_GetPrimaryColumnName(p_first text, p_second text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_name text := coalesce(nullif(btrim(p_second), ''), btrim(p_first));
    v_table regclass;
BEGIN
    v_table := to_regclass(lower(replace(replace(v_name, '[', ''), ']', '')));
    IF v_table IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT a.attname
              FROM pg_index i
              JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
             WHERE i.indrelid = v_table AND i.indisprimary);
END $$;

COMMENT ON FUNCTION Main.Fun_GetPrimaryColumnName IS
    'The first primary-key column of a table. Called by fPrimaryColumnName.';
