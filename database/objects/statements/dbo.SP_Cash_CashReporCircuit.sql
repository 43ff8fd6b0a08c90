-- The documents behind one cash category of the cash management report for a company and date range, in
-- date and number order: for category 1 the sale invoices settled as they were issued, each with its rial
-- amount, shown only to a user who may see sale amounts (right 3341). The session's own company only, without the documents of the user's hidden sale
-- processes and bank accounts.
CREATE OR REPLACE FUNCTION dbo.SP_Cash_CashReporCircuit(p_refdata integer, p_start varchar, p_end varchar, p_company integer)
RETURNS TABLE (RecNo integer, FormName varchar, DocumentNo integer, DocumentDate varchar, Des varchar,
               Debtor numeric, Creditor numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
    v_processes integer[] := Sal.Fun_HiddenProcesses();
    v_banks integer[] := dbo.Fun_Acc_HiddenAccountsBank();
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    SELECT h.RecNo, 'فاکتور فروش'::varchar, h.DocumentNo, h.DocumentDate::varchar, 'تسویه فاکتور فروش'::varchar,
           0::numeric, CASE WHEN v_amounts THEN s.Rial END
      FROM Sal.Tbl_InvoiceSettlement s
      JOIN Sal.Tbl_HeadDocument h ON h.Company = s.Company AND h.RecNo = s.RefSalDoc
     WHERE p_refdata = 1 AND s.Company = p_company AND h.DocumentDate BETWEEN p_start AND p_end
       AND coalesce(h.RefProcess, 0) <> ALL (v_processes) AND coalesce(s.RNAccountBank, 0) <> ALL (v_banks)
     ORDER BY h.DocumentDate, h.DocumentNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cash_CashReporCircuit(integer, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cash_CashReporCircuit(integer, varchar, varchar, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Cash_CashReporCircuit IS
    'The documents of a cash category for the cash management report''s turnover. Called by TForm_Cash_CashReportCircuit.';
