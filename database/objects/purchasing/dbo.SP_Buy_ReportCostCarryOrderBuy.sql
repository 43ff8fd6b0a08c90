-- The order-cost report: per purchase order and warehouse document of a period, the document's actual
-- prices behind the order's rows and the order costs spread over them (dbo.Fun_Buy_OrderCostAmounts), in
-- rials and in currency. Read as the calling user; a price the user may not see is not counted.
DROP FUNCTION IF EXISTS dbo.SP_Buy_ReportCostCarryOrderBuy(varchar, varchar);
CREATE FUNCTION dbo.SP_Buy_ReportCostCarryOrderBuy(p_start varchar, p_end varchar)
RETURNS TABLE (OdreRecNo integer, OrderDocumentNo text, RecNo integer, IndexDocument integer, DocumentNo text,
               DocumentDate text, CodeProject text, NameProject text, TotFactor numeric, TotValuta numeric,
               Other numeric, OtherValuta numeric, SumTot numeric, SumTotValuta numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH sums AS (
        SELECT l.Company, l.OrderNo, l.Head, sum(l.TotFactor) AS TotFactor, sum(l.TotValuta) AS TotValuta,
               sum(l.Other) AS Other, sum(l.OtherValuta) AS OtherValuta
          FROM dbo.Fun_Buy_OrderCostAmounts(p_start, p_end, NULL) l GROUP BY l.Company, l.OrderNo, l.Head)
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
