-- The documents behind one cash category of the cash management report for a company and date range, in
-- date and number order, as dbo.Fun_Cash_CategoryDocuments gives them (what the user may see of them). The
-- session's own company only.
CREATE OR REPLACE FUNCTION dbo.SP_Cash_CashReporCircuit(p_refdata integer, p_start varchar, p_end varchar, p_company integer)
RETURNS TABLE (RecNo integer, FormName varchar, DocumentNo integer, DocumentDate varchar, Des varchar,
               Debtor numeric, Creditor numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    SELECT d.RecNo, d.FormName, d.DocumentNo, d.DocumentDate, d.Des, 0::numeric, d.Amount
      FROM dbo.Fun_Cash_CategoryDocuments(p_company, p_start, p_end) d
     WHERE d.Code = p_refdata
     ORDER BY d.DocumentDate, d.DocumentNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cash_CashReporCircuit(integer, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cash_CashReporCircuit(integer, varchar, varchar, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Cash_CashReporCircuit IS
    'The documents of a cash category for the cash management report''s turnover. Called by TForm_Cash_CashReportCircuit.';
