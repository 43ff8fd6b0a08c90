-- The goods request rows still to be weighed out, in the row's own unit: what was confirmed (Value) less
-- what warehouse documents delivered without a weighing and what stored weighing tickets weighed (their
-- kilograms brought back to the row's unit by the item's ratio). The requester is the request's RNCellar.
-- Read under the reader's own rights (row security of the tables).
CREATE OR REPLACE VIEW Clr.View_DebrisWeight WITH (security_invoker = true) AS
SELECT r.Company, h.FiscalYear, r.DRecNo, 1163 AS IndexDocument, 1163 AS IndexAdvert, h.IndexState,
       coalesce(r.IndexReceipt, 0) AS IndexReceipt, coalesce(nullif(h.RqstDate, ''), '    /  /  ') AS RqstDate,
       h.DocumentNo, h.DocumentDate, r.RNObject, o.CodeObject, o.NameObject, r.RNScruple, s.NameScruple,
       o.RNScruple AS PriScruple, coalesce(o.RNSecScruple, 0) AS ForScruple, o.Each, o.Equal, r.Value,
       coalesce(r.Value, 0) - d.Delivered - w.Weighed AS Debris, h.RNCellar AS RNDFormal, f.CodeFormal AS DCodeFormal,
       f.NameFormal AS DNameFormal
  FROM Tbl_Clr_DetailDocument r
  JOIN Tbl_Clr_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo
  JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
  LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = r.Company AND s.RecNo = r.RNScruple
  LEFT JOIN LATERAL (SELECT l.CodeFormal, l.NameFormal FROM View_Acc_ListFormal l
                      WHERE l.Company = h.Company AND l.RecNo = h.RNCellar ORDER BY l.StateFormal LIMIT 1) f ON true
 CROSS JOIN LATERAL (SELECT coalesce(sum(CASE WHEN r.RNScruple = o.RNScruple THEN x.PriValue ELSE x.ForValue END), 0)
                            AS Delivered
                       FROM Tbl_Clr_DetailDocument x
                      WHERE x.Company = r.Company AND x.RecNoAdvert = r.DRecNo AND x.IndexAdvert = 1163
                        AND x.RNObject = r.RNObject AND x.RefWeight IS NULL) d
 CROSS JOIN LATERAL (SELECT coalesce(sum(CASE WHEN r.RNScruple = 100 OR coalesce(o.Equal, 0) = 0 THEN t.FinalWeight
                                              ELSE t.FinalWeight * o.Each / o.Equal END), 0) AS Weighed
                       FROM Clr.Tbl_DetailWeight t
                      WHERE t.Company = r.Company AND t.RecNoAdvert = r.DRecNo AND t.IndexAdvert = 1163) w
 WHERE r.DIndexDocument = 1163;
GRANT SELECT ON Clr.View_DebrisWeight TO tarvanel_user;
COMMENT ON VIEW Clr.View_DebrisWeight IS
    'Goods request rows with what is left to weigh out. Read by the weighing ticket window''s goods request picker.';
