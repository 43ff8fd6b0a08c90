-- One row per warehouse document row and serial stored with it, with the row's document and the serial's
-- movement: its direction (1 in, -1 out, 0 neither, as its stock takes it) and weight (1 for a piece, the
-- row's quantity for a batch barcode). AllSpecials is the serial as text: its fixed part and its counter
-- when above 0. Read with the caller's rights, so each company sees its own.
DROP VIEW IF EXISTS Clr.View_InventorySerialObjectsDetail;
CREATE VIEW Clr.View_InventorySerialObjectsDetail WITH (security_invoker = true) AS
SELECT k.NameDocument, h.Company, h.RecNo, h.DocumentNo, h.DocumentDate, d.DRNCellar AS RNCellar, d.RNPhysical,
       d.RNObject, d.Value, d.PriValue, d.ForValue, d.RNScruple, d.DFiscalYear AS FiscalYear,
       d.DIndexDocument AS IndexDocument, d.DRecNo, d.RefRecNo,
       CASE s.Direction WHEN 1 THEN 'وارده' WHEN -1 THEN 'صادره' ELSE '' END::varchar(200) AS Effect,
       s.Direction AS EffectNO, s.Qty AS SerialValue, s.SerialFix, s.SerialCounter,
       (s.SerialFix || CASE WHEN s.SerialCounter > 0 THEN s.SerialCounter::text ELSE '' END)::varchar(500)
           AS AllSpecials
  FROM Tbl_Clr_SerialObject s
  JOIN Tbl_Clr_DetailDocument d ON d.Company = s.Company AND d.DRecNo = s.RefDRecNoClr
  JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
  LEFT JOIN Tbl_Main_TableDocument k ON k.Company = h.Company AND k.IndexDocument = h.IndexDocument
 WHERE s.TagSystem = 1 AND (s.SerialFix <> '' OR s.SerialCounter > 0);
GRANT SELECT ON Clr.View_InventorySerialObjectsDetail TO tarvanel_user;

COMMENT ON VIEW Clr.View_InventorySerialObjectsDetail IS
    'Serials of warehouse document rows with their documents and movement. Read by Main.SP_QueryReportSerial.';
