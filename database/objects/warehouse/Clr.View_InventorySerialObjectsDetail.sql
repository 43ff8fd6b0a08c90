-- One row per warehouse document row and serial stored with it, with the row's document and the serial's
-- movement: its direction (1 in, -1 out, 0 neither, as its stock takes it) and weight (1 for a piece, the
-- row's quantity for a batch barcode). AllSpecials is the serial as text: its fixed part and its counter
-- when above 0, also as Specials_Values and Specials_RecNo. A reservation row (1170) that later rows took
-- from comes again as an issue (1159) of what they left of it, its serials' weights in proportion. Read
-- with the caller's rights, so each company sees its own.
DROP VIEW IF EXISTS Clr.View_InventorySerialObjectsDetail;
CREATE VIEW Clr.View_InventorySerialObjectsDetail WITH (security_invoker = true) AS
SELECT k.NameDocument, h.Company, h.RecNo, h.DocumentNo, h.DocumentDate, d.DRNCellar AS RNCellar, d.RNPhysical,
       d.RNObject, d.Value, d.PriValue, d.ForValue, d.RNScruple, d.DFiscalYear AS FiscalYear,
       d.DIndexDocument AS IndexDocument, d.DRecNo, d.RefRecNo,
       CASE s.Direction WHEN 1 THEN 'وارده' WHEN -1 THEN 'صادره' ELSE '' END::varchar(200) AS Effect,
       s.Direction AS EffectNO, s.Qty AS SerialValue, s.SerialFix, s.SerialCounter,
       x.AllSpecials, x.AllSpecials AS Specials_Values, x.AllSpecials AS Specials_RecNo
  FROM Tbl_Clr_SerialObject s
  JOIN Tbl_Clr_DetailDocument d ON d.Company = s.Company AND d.DRecNo = s.RefDRecNoClr
  JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
  LEFT JOIN Tbl_Main_TableDocument k ON k.Company = h.Company AND k.IndexDocument = h.IndexDocument
 CROSS JOIN LATERAL (SELECT (s.SerialFix || CASE WHEN s.SerialCounter > 0 THEN s.SerialCounter::text ELSE '' END)
                            ::varchar(500) AS AllSpecials) x
 WHERE s.TagSystem = 1 AND (s.SerialFix <> '' OR s.SerialCounter > 0)
UNION ALL
SELECT k.NameDocument, h.Company, h.RecNo, h.DocumentNo, h.DocumentDate, d.DRNCellar, d.RNPhysical, d.RNObject,
       d.Value - t.Value, d.PriValue - t.PriValue, d.ForValue - t.ForValue, d.RNScruple, d.DFiscalYear,
       1159, d.DRecNo, d.RefRecNo, 'صادره'::varchar(200), -1::smallint,
       CASE WHEN coalesce(d.Value, 0) = 0 THEN 0 ELSE round(s.Qty * (d.Value - t.Value) / d.Value, 4) END,
       s.SerialFix, s.SerialCounter, x.AllSpecials, x.AllSpecials, x.AllSpecials
  FROM Tbl_Clr_SerialObject s
  JOIN Tbl_Clr_DetailDocument d ON d.Company = s.Company AND d.DRecNo = s.RefDRecNoClr AND d.DIndexDocument = 1170
  JOIN (SELECT r.Company, r.RecNoAdvert, sum(coalesce(r.Value, 0)) AS Value, sum(coalesce(r.PriValue, 0)) AS PriValue,
               sum(coalesce(r.ForValue, 0)) AS ForValue
          FROM Tbl_Clr_DetailDocument r WHERE r.IndexAdvert = 1170 GROUP BY r.Company, r.RecNoAdvert) t
    ON t.Company = d.Company AND t.RecNoAdvert = d.DRecNo
  JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
  LEFT JOIN Tbl_Main_TableDocument k ON k.Company = h.Company AND k.IndexDocument = h.IndexDocument
 CROSS JOIN LATERAL (SELECT (s.SerialFix || CASE WHEN s.SerialCounter > 0 THEN s.SerialCounter::text ELSE '' END)
                            ::varchar(500) AS AllSpecials) x
 WHERE s.TagSystem = 1 AND (s.SerialFix <> '' OR s.SerialCounter > 0);
GRANT SELECT ON Clr.View_InventorySerialObjectsDetail TO tarvanel_user;

COMMENT ON VIEW Clr.View_InventorySerialObjectsDetail IS
    'Serials of warehouse document rows with their documents and movement. Read by Main.SP_QueryReportSerial.';
