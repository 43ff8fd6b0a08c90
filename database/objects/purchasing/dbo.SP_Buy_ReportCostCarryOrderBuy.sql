-- The order-cost report: per purchase order and warehouse document of a period, the document's actual
-- prices behind the order's rows and the order costs spread over them (dbo.Tbl_Buy_CostCarryOrderShare,
-- as dbo.SP_Buy_ApportionOrderCosts stored them), in rials and in currency. A document row belongs to the
-- order whose row it was taken from, directly or through the row of the document it was taken from (a
-- receipt taken from an order's invoice). Read as the calling user: the session's company, the documents
-- and prices the tables' row security lets the user see; a price the user may not see is not counted.
DROP FUNCTION IF EXISTS dbo.SP_Buy_ReportCostCarryOrderBuy(varchar, varchar);
CREATE FUNCTION dbo.SP_Buy_ReportCostCarryOrderBuy(p_start varchar, p_end varchar)
RETURNS TABLE (OdreRecNo integer, OrderDocumentNo text, RecNo integer, IndexDocument integer, DocumentNo text,
               DocumentDate text, CodeProject text, NameProject text, TotFactor numeric, TotValuta numeric,
               Other numeric, OtherValuta numeric, SumTot numeric, SumTotValuta numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH rows AS (
        SELECT h.Company, h.RecNo AS Head, d.DRecNo, coalesce(o.RefRecNo, ob.RefRecNo) AS OrderNo
          FROM Tbl_Clr_HeadDocument h
          JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Clr.Tbl_DetailOrderBuy o
                 ON d.IndexAdvert = 1166 AND o.Company = d.Company AND o.DRecNo = d.RecNoAdvert
                AND o.DIndexDocument = 1166
          LEFT JOIN Tbl_Clr_DetailDocument b
                 ON d.IndexAdvert <> 1166 AND b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
                AND b.DIndexDocument = d.IndexAdvert AND b.IndexAdvert = 1166
          LEFT JOIN Clr.Tbl_DetailOrderBuy ob
                 ON ob.Company = b.Company AND ob.DRecNo = b.RecNoAdvert AND ob.DIndexDocument = 1166
         WHERE h.Company = Main.Fun_SessionCompany() AND h.DocumentDate BETWEEN p_start AND p_end),
    priced AS (
        SELECT r.Company, r.OrderNo, r.Head, p.TotFactor, p.TotValuta,
               coalesce(s.Share, 0) AS Share, coalesce(s.ShareValuta, 0) AS ShareValuta
          FROM rows r
          JOIN Tbl_Clr_DetailPrice p ON p.Company = r.Company AND p.RefRecNo = r.DRecNo AND p.IndexKind = 2
          LEFT JOIN Tbl_Buy_CostCarryOrderShare s ON s.Company = p.Company AND s.RefPrice = p.RecNo
         WHERE r.OrderNo IS NOT NULL),
    sums AS (
        SELECT Company, OrderNo, Head, sum(coalesce(TotFactor, 0)) AS TotFactor,
               sum(coalesce(TotValuta, 0)) AS TotValuta, sum(Share) AS Other, sum(ShareValuta) AS OtherValuta
          FROM priced GROUP BY Company, OrderNo, Head)
    SELECT o.RecNo, o.DocumentNo::text, h.RecNo, h.IndexDocument::integer, h.DocumentNo::text,
           h.DocumentDate::text, j.CodeProject::text, j.NameProject::text, s.TotFactor, s.TotValuta, s.Other,
           s.OtherValuta, s.TotFactor + s.Other, s.TotValuta + s.OtherValuta
      FROM sums s
      JOIN Clr.Tbl_HeadOrderBuy o ON o.Company = s.Company AND o.RecNo = s.OrderNo
      JOIN Tbl_Clr_HeadDocument h ON h.Company = s.Company AND h.RecNo = s.Head
      LEFT JOIN Tbl_Acc_DefineProject j ON j.Company = h.Company AND j.RecNo = h.RNProject
     ORDER BY o.DocumentNo, h.DocumentDate, h.DocumentNo, h.RecNo;
$$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ReportCostCarryOrderBuy(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ReportCostCarryOrderBuy(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_ReportCostCarryOrderBuy IS
    'The order-cost report: per purchase order and document of a period, its actual prices and the order costs spread over them, as the session user may see them. Called by TForm_Buy_ReportCostCarryOrderBuy.';
