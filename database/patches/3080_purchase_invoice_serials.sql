-- Serials of purchase invoice rows: a barcode value is looked up across the stored attribute sets each time
-- an invoice row takes one (one per invoice row of the company).
CREATE INDEX IF NOT EXISTS Tbl_DetailDocumentSpecialAndValue_Value
    ON Clr.Tbl_DetailDocumentSpecialAndValue (Company, SpecialID, btrim(SpecialValue));
