-- New loan-fund members from the rows of a workbook (dbo.SP_Loan_ImportRows, kind members).
CREATE OR REPLACE FUNCTION dbo.SP_Loan_ImportPersonnel(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT i.SheetRow, i.ErrorText FROM dbo.SP_Loan_ImportRows(p_company, 'members', p_rows) i;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_ImportPersonnel(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_ImportPersonnel(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_ImportPersonnel IS
    'Imports loan-fund members from a workbook''s rows, returning the refused ones with their reasons. Called by payroll''s import.';
