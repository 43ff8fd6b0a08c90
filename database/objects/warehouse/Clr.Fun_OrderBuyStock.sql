-- The stock situation of an item for purchase requests, in its main unit, over the session's company: stock
-- on hand (the kept stock of the warehouses whose documents the user may view), confirmed purchase request lines that no order line took, what
-- confirmed orders still await, confirmed goods request rows that no purchase request line took, and the
-- shortage those leave (stock + requested to buy + in transit - requested from the warehouse, when below 0).
CREATE OR REPLACE FUNCTION Clr.Fun_OrderBuyStock(p_object integer, p_company integer DEFAULT NULL)
RETURNS TABLE (StockQty numeric, ConfQty numeric, OrderQty numeric, FullRqstQty numeric, LowQty numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) c);
BEGIN
    RETURN QUERY
    SELECT x.s, x.c, x.o, x.f, CASE WHEN x.s + x.c + x.o - x.f <= 0 THEN -(x.s + x.c + x.o - x.f) ELSE 0 END
      FROM (SELECT round(coalesce((SELECT sum(t.Qty) FROM Clr.Tbl_Stock t
                                    WHERE t.Company = v_company AND t.RNObject = p_object
                                      AND t.RNCellar = ANY (v_cellars)), 0), 3) AS s,
                   coalesce((SELECT sum(l.PriQty) FROM Clr.Tbl_DetailOrderBuy l
                              WHERE l.Company = v_company AND l.RNObject = p_object AND l.DIndexDocument = 1165
                                AND l.DIndexStatus = 2
                                AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy n
                                                 WHERE n.Company = l.Company AND n.RecNoAdvert = l.DRecNo
                                                   AND n.DIndexDocument = 1166)), 0) AS c,
                   coalesce((SELECT sum(l.PriQty - coalesce((SELECT sum(w.PriValue) FROM Tbl_Clr_DetailDocument w
                                                              WHERE w.Company = l.Company AND w.RecNoAdvert = l.DRecNo
                                                                AND w.IndexAdvert = 1166 AND w.RNObject = l.RNObject), 0))
                               FROM Clr.Tbl_DetailOrderBuy l
                              WHERE l.Company = v_company AND l.RNObject = p_object AND l.DIndexDocument = 1166
                                AND l.DIndexStatus = 2), 0) AS o,
                   coalesce((SELECT sum(r.PriValue) FROM Tbl_Clr_DetailDocument r
                              WHERE r.Company = v_company AND r.RNObject = p_object AND r.DIndexDocument = 1163
                                AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy n
                                                 WHERE n.Company = r.Company AND n.RecNoAdvert = r.DRecNo
                                                   AND n.DIndexDocument = 1165)), 0) AS f) x;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_OrderBuyStock(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_OrderBuyStock(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_OrderBuyStock IS
    'An item''s stock situation for purchase requests (stock, requested to buy, in transit, requested from the warehouse, shortage). Called by Clr.SP_SaveOrderBuy and the purchase request window''s panel.';
