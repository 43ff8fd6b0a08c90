-- A stock-card row keeps what the money view of the card names beside it: the number and kind of the
-- document it refers to (the row its RefAdvertNo names, else its document row's base) and its document
-- row's counterpart. Written with the row (Clr.Trg_Clr_CardexReferences) and kept in step with the document
-- rows, so that the card reads them without a join per row; the rows there are filled here at once.
ALTER TABLE Tbl_Clr_CardexObject
    ADD COLUMN IF NOT EXISTS ReferenceNo bigint,
    ADD COLUMN IF NOT EXISTS ReferenceKind integer,
    ADD COLUMN IF NOT EXISTS RNFormal integer;
UPDATE Tbl_Clr_CardexObject c
   SET ReferenceNo = x.ReferenceNo, ReferenceKind = x.ReferenceKind, RNFormal = x.RNFormal
  FROM (SELECT k.Company, k.RecNo,
               coalesce(rh.DocumentNo::bigint, nullif(d.AdvertNo, 0)) AS ReferenceNo,
               CASE WHEN rh.RecNo IS NOT NULL THEN r.DIndexDocument
                    WHEN coalesce(d.IndexAdvert, 1000) <> 1000 THEN d.IndexAdvert END AS ReferenceKind,
               coalesce(d.RNDFormal, h.RNFormal) AS RNFormal
          FROM Tbl_Clr_CardexObject k
          JOIN Tbl_Clr_DetailDocument d ON d.Company = k.Company AND d.DRecNo = k.RefDRecNo
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          LEFT JOIN Tbl_Clr_DetailDocument r ON r.Company = k.Company AND r.DRecNo = k.RefAdvertNo
          LEFT JOIN Tbl_Clr_HeadDocument rh ON rh.Company = r.Company AND rh.RecNo = r.RefRecNo) x
 WHERE c.Company = x.Company AND c.RecNo = x.RecNo;
