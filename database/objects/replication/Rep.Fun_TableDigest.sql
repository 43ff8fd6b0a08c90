-- The rows of a dictionary table of the company, each as its key and a digest of its whole row, for the
-- comparison of two servers (right 4039): the program reads the digests of both servers and compares them
-- by key, so that no row's content and no password leave either server and no SQL text is carried. A table
-- without a primary key is keyed by its whole row. Only the company's rows are read, and only of a table
-- a publication may hold (the preset titles' tables).
CREATE OR REPLACE FUNCTION Rep.Fun_TableDigest(p_company integer, p_table integer)
RETURNS TABLE (KeyText text, RowHash text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Rep.Fun_CallerCompany(4039, p_company);
    v_table record := Rep.Fun_CompareTable(p_table);
BEGIN
    RETURN QUERY EXECUTE format('SELECT %s, md5(to_jsonb(t)::text) FROM %s t WHERE t.company = $1 ORDER BY 1',
                                v_table.KeyExpression, v_table.Relation)
        USING v_company;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_TableDigest(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_TableDigest(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_TableDigest IS
    'Each row of a company''s table as its key and a digest of the row, for comparing two servers. Called by the data comparison.';
