-- The next automatic number of a per-row special is read from the item's stored sets: found by item.
CREATE INDEX IF NOT EXISTS Tbl_DetailDocumentSpecial_Object ON Clr.Tbl_DetailDocumentSpecial (Company, RNObject);
