-- The purchase order rows whose costs are spread together with a warehouse document's: the rows of the
-- orders its rows were taken from, and of every order that a service purchase bought for one of those
-- orders was also bought for. Empty for a document taken from no order.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderFamily(p_company integer, p_head integer)
RETURNS TABLE (DRecNo integer, DIndexDocument integer, PriQty numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH own AS (
        SELECT DISTINCT o.RefRecNo, o.DIndexDocument::integer AS Kind
          FROM Tbl_Clr_DetailDocument d
          JOIN Clr.Tbl_DetailOrderBuy o ON o.Company = d.Company AND o.DRecNo = d.RecNoAdvert
                                       AND o.DIndexDocument = d.IndexAdvert
         WHERE d.Company = p_company AND d.RefRecNo = p_head AND d.IndexAdvert = 1166),
    costs AS (
        SELECT DISTINCT l.RefRecNo FROM Tbl_Buy_DocumentsOrderBuy l
          JOIN own ON l.AdvertRecNo = own.RefRecNo AND l.AdvertIndex = own.Kind
         WHERE l.Company = p_company),
    orders AS (
        SELECT own.RefRecNo FROM own
        UNION
        SELECT l.AdvertRecNo FROM Tbl_Buy_DocumentsOrderBuy l JOIN costs ON costs.RefRecNo = l.RefRecNo
         WHERE l.Company = p_company AND l.AdvertIndex = 1166)
    SELECT o.DRecNo, o.DIndexDocument::integer, o.PriQty
      FROM Clr.Tbl_DetailOrderBuy o JOIN orders ON orders.RefRecNo = o.RefRecNo
     WHERE o.Company = p_company AND o.DIndexDocument = 1166
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderFamily(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_OrderFamily IS
    'The purchase order rows a document''s order costs are spread with. Called by dbo.SP_Buy_ApportionOrderCosts and dbo.Fun_Buy_SpreadRefusal.';
