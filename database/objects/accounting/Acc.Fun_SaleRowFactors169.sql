-- A sale row's tax (factors of special 2), duty (special 3) and discounts (decreasing factors other than
-- special 6) for the seasonal purchase and sale file. Plain SQL, so that it is inlined into its callers'
-- queries.
CREATE OR REPLACE FUNCTION Acc.Fun_SaleRowFactors169(p_company integer, p_drecno integer)
RETURNS TABLE (Tax numeric, Toll numeric, Discount numeric)
LANGUAGE sql STABLE AS $$
    SELECT sum(b.AmountBelong) FILTER (WHERE db.IndexSpecial = 2),
           sum(b.AmountBelong) FILTER (WHERE db.IndexSpecial = 3),
           sum(b.AmountBelong) FILTER (WHERE b.IndexType = 2 AND coalesce(db.IndexSpecial, 0) <> 6)
      FROM Sal.Tbl_DetailBelong b
      LEFT JOIN Sal.Tbl_DefineBelong db ON db.Company = b.Company AND db.RecNo = b.RefBelong
     WHERE b.Company = p_company AND b.RefDRecNo = p_drecno
$$;
REVOKE ALL ON FUNCTION Acc.Fun_SaleRowFactors169(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_SaleRowFactors169 IS
    'A sale row''s tax, duty and discounts. Called by Acc.SP_ReportDetailSale_169 and Acc.SP_ReportDetailTreatySale_169.';
