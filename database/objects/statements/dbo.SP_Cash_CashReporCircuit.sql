-- The documents behind one cash category of the cash management report for a company and date range, in
-- date and number order: for category 1 the sale invoices settled as they were issued, each with its rial
-- amount. Runs with the caller's rights and row security.
CREATE OR REPLACE FUNCTION dbo.SP_Cash_CashReporCircuit(p_refdata integer, p_start varchar, p_end varchar, p_company integer)
RETURNS TABLE (RecNo integer, FormName varchar, DocumentNo integer, DocumentDate varchar, Des varchar,
               Debtor numeric, Creditor numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT h.RecNo, 'فاکتور فروش'::varchar, h.DocumentNo, h.DocumentDate::varchar, 'تسویه فاکتور فروش'::varchar,
           0::numeric, s.Rial
      FROM Sal.Tbl_InvoiceSettlement s
      JOIN Sal.Tbl_HeadDocument h ON h.Company = s.Company AND h.RecNo = s.RefSalDoc
     WHERE p_refdata = 1 AND s.Company = p_company AND h.DocumentDate BETWEEN p_start AND p_end
     ORDER BY h.DocumentDate, h.DocumentNo;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cash_CashReporCircuit(integer, varchar, varchar, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Cash_CashReporCircuit IS
    'The documents of a cash category for the cash management report''s turnover. Called by TForm_Cash_CashReportCircuit.';
