-- The rows of a company's dictionary table with the given keys (as Rep.Fun_TableDigest gives them), each
-- whole as JSON, for mending another server's copy. Read as the caller, so only what the caller may read.
CREATE OR REPLACE FUNCTION Rep.Fun_TableRows(p_company integer, p_table integer, p_keys text[])
RETURNS TABLE (KeyText text, SchemaName text, TableName text, RowData jsonb)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_table record := Rep.Fun_CompareTable(p_table);
BEGIN
    RETURN QUERY EXECUTE format(
        'SELECT x.k, %L::text, %L::text, x.r FROM (SELECT %s AS k, to_jsonb(t) AS r FROM %s t '
        'WHERE t.company = $1) x WHERE x.k = ANY ($2) ORDER BY 1',
        v_table.SchemaName, v_table.TableName, v_table.KeyExpression, v_table.Relation)
        USING p_company, p_keys;
END $$;
GRANT EXECUTE ON FUNCTION Rep.Fun_TableRows(integer, integer, text[]) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_TableRows IS
    'Rows of a company''s table by their comparison keys, whole, read as the caller. Called by the data comparison''s mending.';
