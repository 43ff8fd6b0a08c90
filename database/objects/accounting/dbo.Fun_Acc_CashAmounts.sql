-- The cash-flow amounts of the classified lines of a company: a line reclassified against its Moein's
-- class takes its reclassification row alone; otherwise a line of the cash Kol account sums what was
-- assigned from it, any other line what was assigned to it. Lines without rows are not returned: the
-- reports count them by their Moein's class.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CashAmounts(p_company integer)
RETURNS TABLE (Line integer, Reclassified smallint, CashDebtor numeric, CashCreditor numeric,
               NonCashDebtor numeric, NonCashCreditor numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH cashkol AS (
        SELECT m.RecNo FROM Tbl_Acc_DefineMoein m
          JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
         WHERE m.Company = p_company AND t.IsCash = 1
    ),
    parts AS (
        SELECT r.DRecNo AS Line, r.IndexCash AS Reclassified, r.CashDebtor, r.CashCreditor, r.NonCashDebtor,
               r.NonCashCreditor
          FROM Tbl_Acc_CashCircuit r
         WHERE r.Company = p_company AND r.DRecNoCash IS NULL
        UNION ALL
        SELECT r.DRecNo, NULL, r.CashDebtor, r.CashCreditor, r.NonCashDebtor, r.NonCashCreditor
          FROM Tbl_Acc_CashCircuit r
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = r.Company AND d.DRecNo = r.DRecNo
         WHERE r.Company = p_company AND r.DRecNoCash IS NOT NULL AND d.RNMoein NOT IN (SELECT RecNo FROM cashkol)
        UNION ALL
        SELECT r.DRecNoCash, NULL, r.CashDebtor, r.CashCreditor, r.NonCashDebtor, r.NonCashCreditor
          FROM Tbl_Acc_CashCircuit r
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = r.Company AND d.DRecNo = r.DRecNoCash
         WHERE r.Company = p_company AND d.RNMoein IN (SELECT RecNo FROM cashkol)
    ),
    lines AS (
        SELECT p.Line, max(p.Reclassified) AS Reclassified FROM parts p GROUP BY p.Line
    )
    SELECT l.Line, l.Reclassified::smallint,
           sum(p.CashDebtor), sum(p.CashCreditor), sum(p.NonCashDebtor), sum(p.NonCashCreditor)
      FROM lines l
      JOIN parts p ON p.Line = l.Line AND (l.Reclassified IS NULL OR p.Reclassified IS NOT NULL)
     GROUP BY l.Line, l.Reclassified
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_CashAmounts FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_CashAmounts TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_CashAmounts IS
    'Cash and non-cash amounts of the classified voucher lines of a company. Called by dbo.SP_Acc_CashReport, dbo.SP_Acc_CashCircuit and dbo.SP_Acc_CashReclassify.';
