-- The attributes and serials of daily report rows are found by their rows: the product row (sets of tag 5,
-- serials of tag 4) and the consumption row (sets of tag 6, serials of tag 3).
CREATE INDEX IF NOT EXISTS Tbl_DetailDocumentSpecial_Product ON Clr.Tbl_DetailDocumentSpecial (Company, RefProdObject)
    WHERE TagSystem = 5;
CREATE INDEX IF NOT EXISTS Tbl_DetailDocumentSpecial_Waster ON Clr.Tbl_DetailDocumentSpecial (Company, RefWasterObject)
    WHERE TagSystem = 6;
CREATE INDEX IF NOT EXISTS Tbl_Clr_SerialObject_Production ON Tbl_Clr_SerialObject (Company, TagSystem, RefDRecNoClr)
    WHERE TagSystem IN (3, 4);

-- Warehouse rows that stand on a daily report's product or consumption row are found by that row's key.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_ReportRow ON Tbl_Clr_DetailDocument (Company, RecNoAdvert)
    WHERE IndexAdvert = 4002;
