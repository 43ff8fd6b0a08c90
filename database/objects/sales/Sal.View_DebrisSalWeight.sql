-- The goods rows of sale documents still to be weighed out, in the row's own unit: what was sold (Qty) less
-- what warehouse documents delivered without a weighing and what stored weighing tickets weighed (their
-- kilograms brought back to the row's unit by the item's ratio). The party is the customer (vCodeFormal)
-- or the seller, as the sales setting SalDelivery chooses. Read under the reader's own rights (the tables'
-- row security), without the documents of processes the reader may not view; no amount is shown.
DROP VIEW IF EXISTS Sal.View_DebrisSalWeight;
CREATE VIEW Sal.View_DebrisSalWeight WITH (security_invoker = true) AS
SELECT d.Company, h.FiscalYear, d.DRecNo, h.RecNo, h.IndexDocument, h.IndexStatus, d.DIndexStatus, h.DocumentNo,
       h.DocumentDate, h.RefProcess, p.ProcessName, d.RNObject, o.CodeObject, o.NameObject, d.RNScruple,
       s.NameScruple, o.RNScruple AS PriScruple, coalesce(o.RNSecScruple, 0) AS ForScruple, o.Each, o.Equal,
       d.Qty AS FullQty, coalesce(d.Qty, 0) - x.Delivered - w.Weighed AS Debris,
       round(coalesce(d.Qty, 0) - x.Delivered - w.Weighed, 3) AS DebrisView,
       c.RefFormal AS vRefFormal, cf.CodeFormal AS vCodeFormal, cf.NameFormal AS vNameFormal,
       cf.CodeFormal, sl.SellerCode, sf.NameFormal AS SellerName, d.Des, sc.NameCostCenter AS SaleCenterName,
       ds.SiteName AS DeliverySiteName
  FROM (SELECT Sal.Fun_HiddenProcesses() AS Hidden OFFSET 0) a
 CROSS JOIN Sal.Tbl_DetailDocument d
  JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
  JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
  LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple
  LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
  LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
  LEFT JOIN LATERAL (SELECT l.CodeFormal, l.NameFormal FROM View_Acc_ListFormal l
                      WHERE l.Company = c.Company AND l.RecNo = c.RefFormal ORDER BY l.StateFormal LIMIT 1) cf ON true
  LEFT JOIN Sal.Tbl_DefineSeller sl ON sl.Company = h.Company AND sl.RecNo = coalesce(d.DRefSeller, h.RefSeller)
  LEFT JOIN LATERAL (SELECT l.NameFormal FROM View_Acc_ListFormal l
                      WHERE l.Company = sl.Company AND l.RecNo = coalesce(sl.RNPersona, sl.RNCompany)
                        AND l.StateFormal IN (2, 3) ORDER BY l.StateFormal LIMIT 1) sf ON true
  LEFT JOIN Sal.Tbl_DefineSaleCenter scd ON scd.Company = h.Company
                                        AND scd.RecNo = coalesce(d.DRefSaleCenter, h.RefSaleCenter)
  LEFT JOIN Tbl_Acc_DefineCostCenter sc ON sc.Company = scd.Company AND sc.RecNo = scd.RefFormal
  LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = d.Company AND ds.RecNo = d.DRefDeliverySite
 CROSS JOIN LATERAL (SELECT coalesce(sum(CASE WHEN d.RNScruple = o.RNScruple THEN t.PriValue ELSE t.ForValue END), 0)
                            AS Delivered
                       FROM Tbl_Clr_DetailDocument t
                      WHERE t.Company = d.Company AND t.RecNoAdvert = d.DRecNo AND t.IndexAdvert = h.IndexDocument
                        AND t.RNObject = d.RNObject AND t.RefWeight IS NULL) x
 CROSS JOIN LATERAL (SELECT coalesce(sum(CASE WHEN d.RNScruple = 100 OR coalesce(o.Equal, 0) = 0 THEN t.FinalWeight
                                              ELSE t.FinalWeight * o.Each / o.Equal END), 0) AS Weighed
                       FROM Clr.Tbl_DetailWeight t
                      WHERE t.Company = d.Company AND t.RecNoAdvert = d.DRecNo
                        AND t.IndexAdvert = h.IndexDocument) w
 WHERE coalesce(d.KindOfService, 1) = 1 AND d.RNObject IS NOT NULL
   AND NOT (coalesce(h.RefProcess, 0) = ANY (a.Hidden));
GRANT SELECT ON Sal.View_DebrisSalWeight TO tarvanel_user;

COMMENT ON VIEW Sal.View_DebrisSalWeight IS
    'Sale document goods rows with what is left to weigh out. Read by the weighing ticket window''s sale remittance picker.';
