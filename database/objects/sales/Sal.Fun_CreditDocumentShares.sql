-- What sale documents of a company count in their customers' open balances: a sale invoice (its form's
-- IndexSpecial 2) adds its total, a return (3) takes it off, while it is confirmed or closed (IndexStatus 2
-- or 4) and not settled (RecieptStatusIndex 3). A document counts in the currency of its first row that
-- names one, at that row's rate (CurEqualRate); without a foreign currency, or without a positive rate, in
-- the base currency. p_recno null: every document; p_any_status: also those not (yet) counted, as if
-- confirmed (the credit check weighs a document before its confirmation).
CREATE OR REPLACE FUNCTION Sal.Fun_CreditDocumentShares(p_company integer, p_recno integer, p_any_status boolean)
RETURNS TABLE (RefRecNo integer, RefCustomer integer, RefValuta integer, Amount numeric, RialAmount numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
    SELECT h.RecNo, h.RefCustomer, CASE WHEN c.foreign_rate THEN c.RNValuta ELSE b.base END,
           s.sign * CASE WHEN c.foreign_rate THEN round(coalesce(h.SumTot, 0) / c.CurEqualRate, 4)
                         ELSE coalesce(h.SumTot, 0) END,
           s.sign * coalesce(h.SumTot, 0)
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm AND f.IndexSpecial IN (2, 3)
      CROSS JOIN LATERAL (SELECT CASE WHEN f.IndexSpecial = 3 THEN -1 ELSE 1 END AS sign) s
      CROSS JOIN LATERAL (SELECT dbo.Fun_Acc_BaseValuta(h.Company) AS base) b
      LEFT JOIN LATERAL (SELECT d.RNValuta, d.CurEqualRate,
                                d.RNValuta IS DISTINCT FROM b.base AND coalesce(d.CurEqualRate, 0) > 0 AS foreign_rate
                           FROM Sal.Tbl_DetailDocument d
                          WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.RNValuta IS NOT NULL
                          ORDER BY d.Row, d.DRecNo LIMIT 1) c ON true
     WHERE h.Company = p_company AND (p_recno IS NULL OR h.RecNo = p_recno) AND h.RefCustomer IS NOT NULL
       AND (p_any_status OR (h.IndexStatus IN (2, 4) AND coalesce(h.RecieptStatusIndex, 0) <> 3))
$$;
REVOKE ALL ON FUNCTION Sal.Fun_CreditDocumentShares(integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_CreditDocumentShares IS
    'The amounts sale documents put into their customers'' open balances, per currency. Called by Sal.Trg_HeadDocument_Credit, Sal.Fun_CustomerBalanceRecomputed and the credit check.';
