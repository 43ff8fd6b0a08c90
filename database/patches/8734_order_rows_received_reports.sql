-- A production order row's kept received quantity now also counts the product receipts on the product rows
-- of daily reports standing on it (dbo.Fun_Por_OrderReceived): those already issued are added once.
UPDATE Tbl_Por_DetailRequest d SET ReceivedValue = d.ReceivedValue + r.Taken
  FROM (SELECT p.Company, p.RecNoAdvert AS Row, w.RNObject, sum(w.PriValue) AS Taken
          FROM Tbl_Por_ProductionObject p
          JOIN Tbl_Clr_DetailDocument w ON w.Company = p.Company AND w.RecNoAdvert = p.DRecNo
                                       AND w.IndexAdvert = 4002 AND w.DIndexDocument IN (1004, 1005, 1006)
         WHERE p.RecNoAdvert > 0
         GROUP BY p.Company, p.RecNoAdvert, w.RNObject) r
 WHERE d.Company = r.Company AND d.DRecNo = r.Row AND d.RNObject = r.RNObject AND d.KindOfService = 1
   AND coalesce(r.Taken, 0) <> 0;
