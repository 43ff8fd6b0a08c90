-- The lines of a stored purchase request or order in line order, as its window shows them: the item, its
-- units and their ratio, the quantities, cost centre and project codes and names, the state's caption and
-- what is still open of the line for the next document (an order for a request line, a receipt for an order
-- line). A service line shows its service in the item's columns, counted in its one unit. Read under the reader's own rights (row security).
CREATE OR REPLACE FUNCTION Clr.Fun_OrderBuyRows(p_recno integer)
RETURNS TABLE (DRecNo integer, "row" integer, RecNoAdvert integer, AdvertNo integer, RNBarCode integer,
               BarCode varchar, KindOfService integer, RNObject integer, CodeObject varchar, NameObject varchar,
               TechnicalSpecs varchar, RNScruple integer, NameScruple varchar, PriScruple integer,
               ForScruple integer, Each numeric, Equal numeric, StockQty numeric, ConfQty numeric,
               OrderQty numeric, FullRqstQty numeric, LowQty numeric, RqstQty numeric, PriRqstQty numeric,
               ForRqstQty numeric, Qty numeric, PriQty numeric, ForQty numeric, DRefCostCenter integer,
               CodeCostCenter varchar, NameCostCenter varchar, DRefProject integer, CodeProject varchar,
               NameProject varchar, Des varchar, DIndexStatus integer, Status text, Debris numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo, d.Row, d.RecNoAdvert, d.AdvertNo, d.RNBarCode, b.BarCode, coalesce(d.KindOfService, 1),
           coalesce(d.RNObject, d.RNService), coalesce(o.CodeObject, sv.ServiceCode), coalesce(o.NameObject, sv.ServiceName),
           o.TechnicalSpecs, d.RNScruple, u.NameScruple, coalesce(o.RNScruple, sv.RNScruple),
           o.RNSecScruple, o.Each::numeric, o.Equal::numeric, d.StockQty, d.ConfQty, d.OrderQty, d.FullRqstQty,
           d.LowQty, d.RqstQty, d.PriRqstQty, d.ForRqstQty, d.Qty, d.PriQty, d.ForQty, d.DRefCostCenter,
           c.CodeCostCenter, c.NameCostCenter, d.DRefProject, p.CodeProject, p.NameProject, d.Des, d.DIndexStatus,
           CASE d.DIndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تاييد' WHEN 3 THEN 'ابطال' WHEN 4 THEN 'اختتام' END,
           round(CASE WHEN coalesce(d.RNScruple = o.RNScruple, true) THEN d.PriQty ELSE d.ForQty END
                 - coalesce((SELECT sum(CASE WHEN coalesce(d.RNScruple = o.RNScruple, true) THEN t.Pri ELSE t.Sec END)
                               FROM (SELECT n.PriRqstQty AS Pri, n.ForRqstQty AS Sec FROM Clr.Tbl_DetailOrderBuy n
                                      WHERE n.Company = d.Company AND n.RecNoAdvert = d.DRecNo
                                        AND n.DIndexDocument = 1166 AND d.DIndexDocument = 1165
                                        AND n.DIndexStatus <> 3
                                     UNION ALL
                                     SELECT w.PriValue, w.ForValue FROM Tbl_Clr_DetailDocument w
                                      WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                        AND w.IndexAdvert = d.DIndexDocument) t), 0), 3)
      FROM Clr.Tbl_DetailOrderBuy d
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = d.Company AND sv.RecNo = d.RNService AND d.KindOfService = 2
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.DRefCostCenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.DRefProject
     WHERE d.Company = Main.Fun_SessionCompany() AND d.RefRecNo = p_recno
     ORDER BY d.Row
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_OrderBuyRows(integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_OrderBuyRows IS
    'The lines of a purchase request or order with their names, state captions and what is still open of each. Called by the purchase request and order window''s lines and prints.';
