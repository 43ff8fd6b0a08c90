-- The test, as SQL text, that the account in p_column is one the company (parameter $1) marked inactive
-- (Active = 0) in a chart table or view that may not be installed yet: the chart's inactive keys are read
-- once for all the lines a statement tests. A table that is missing or keeps no Active column has no
-- inactive accounts ("false").
CREATE OR REPLACE FUNCTION Acc.Fun_InactiveAccountTest(p_table text, p_column text)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_table regclass := to_regclass(p_table);
BEGIN
    IF v_table IS NULL
       OR NOT EXISTS (SELECT 1 FROM pg_attribute a
                       WHERE a.attrelid = v_table AND a.attname = 'active' AND NOT a.attisdropped) THEN
        RETURN 'false';
    END IF;
    RETURN format('%s IN (SELECT i.RecNo FROM %s i WHERE i.Company = $1 AND i.Active = 0)', p_column, v_table);
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_InactiveAccountTest(text, text) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_InactiveAccountTest IS
    'The SQL test that an account is inactive in a chart table or view; false where the table is not installed. Used by Acc.SP_DeleteDocumentAccounting.';
