-- One row per cheque leaf with its book: a leaf is known by company, series and serial.
CREATE OR REPLACE VIEW View_Exr_DefineCheque WITH (security_invoker = true) AS
SELECT b.RecNo, b.Company, b.Series, b.RNAccountBank, b.DateCash, b.PathFile, b.StartSerial, b.EndSerial,
       b.PageNum, l.DRecNo, l.Serial, l.Paid, l.Invalidate
  FROM Tbl_Exr_DefineCheque b
  JOIN Tbl_Exr_DetailCheque l ON l.Company = b.Company AND l.RefRecNo = b.RecNo;
GRANT SELECT ON View_Exr_DefineCheque TO tarvanel_user;

COMMENT ON VIEW View_Exr_DefineCheque IS
    'Cheque leaves with their books. Read by the cheque windows, the leaf lists and the report.';
