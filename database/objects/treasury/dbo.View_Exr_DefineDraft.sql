-- One row per note leaf with its book: a leaf is known by company, series and serial.
CREATE OR REPLACE VIEW View_Exr_DefineDraft WITH (security_invoker = true) AS
SELECT b.RecNo, l.RefRecNo, b.Company, b.Series, b.DateCash, b.StartSerial, b.EndSerial, b.PageNum, b.Amount,
       l.DRecNo, l.Serial, l.Paid, l.Invalidate
  FROM Tbl_Exr_DefineDraft b
  JOIN Tbl_Exr_DetailDraft l ON l.Company = b.Company AND l.RefRecNo = b.RecNo;
GRANT SELECT ON View_Exr_DefineDraft TO tarvanel_user;

COMMENT ON VIEW View_Exr_DefineDraft IS
    'Note leaves with their books. Read by the note book and note issue windows.';
