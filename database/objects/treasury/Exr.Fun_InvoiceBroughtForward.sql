-- A bank account's balance at the bank before a date: its opening balance (the opening statement's
-- Debris) and the deposits less the withdrawals of its statements dated before it, of every fiscal year.
CREATE OR REPLACE FUNCTION Exr.Fun_InvoiceBroughtForward(p_company integer, p_account integer, p_date varchar)
RETURNS numeric LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce((SELECT sum(i.Debris) FROM Tbl_Exr_HeadInvoice i
                      WHERE i.Company = p_company AND i.RNAccountBank = p_account AND i.IndexState = 1), 0)
         + coalesce((SELECT sum(i.Creditor - i.Debtor) FROM Tbl_Exr_HeadInvoice i
                      WHERE i.Company = p_company AND i.RNAccountBank = p_account AND i.IndexState = 2
                        AND i.DocumentDate < p_date), 0)
$$;
GRANT EXECUTE ON FUNCTION Exr.Fun_InvoiceBroughtForward(integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_InvoiceBroughtForward IS
    'The balance at the bank brought forward to a statement. Called by TForm_Exr_Invoice and Exr.SP_SaveInvoice.';
