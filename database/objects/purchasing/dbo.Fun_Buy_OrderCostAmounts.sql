-- The priced rows behind purchase orders, one per warehouse document row and actual price: the order the
-- row was taken from (directly, or through the row of the document it was taken from: a receipt of an
-- order's invoice), the price and the order-cost share dbo.SP_Buy_ApportionOrderCosts stored for it. Of a
-- period (NULL bounds: any date) and of the orders named (NULL: any). Read as the calling user: the
-- session's company, the documents and prices the tables' row security lets the user see. The order-cost
-- report and its circulation both sum these, so that they add up to each other.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderCostAmounts(p_start varchar, p_end varchar, p_orders integer[])
RETURNS TABLE (Company integer, OrderNo integer, Head integer, DRecNo integer, RNObject integer,
               TotFactor numeric, TotValuta numeric, Other numeric, OtherValuta numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH rows AS (
        SELECT h.Company, h.RecNo AS Head, d.DRecNo, d.RNObject, coalesce(o.RefRecNo, ob.RefRecNo) AS OrderNo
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
         WHERE h.Company = Main.Fun_SessionCompany()
           AND (p_start IS NULL OR h.DocumentDate >= p_start) AND (p_end IS NULL OR h.DocumentDate <= p_end))
    SELECT r.Company, r.OrderNo, r.Head, r.DRecNo, r.RNObject, coalesce(p.TotFactor, 0), coalesce(p.TotValuta, 0),
           coalesce(s.Share, 0), coalesce(s.ShareValuta, 0)
      FROM rows r
      JOIN Tbl_Clr_DetailPrice p ON p.Company = r.Company AND p.RefRecNo = r.DRecNo AND p.IndexKind = 2
      LEFT JOIN Tbl_Buy_CostCarryOrderShare s ON s.Company = p.Company AND s.RefPrice = p.RecNo
     WHERE r.OrderNo IS NOT NULL AND (p_orders IS NULL OR r.OrderNo = ANY (p_orders));
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderCostAmounts(varchar, varchar, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OrderCostAmounts(varchar, varchar, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_OrderCostAmounts IS
    'The priced document rows behind purchase orders with their order-cost shares, as the session user may see them. Read by dbo.SP_Buy_ReportCostCarryOrderBuy and dbo.Fun_Buy_OrderCostCircuit.';
