-- The special values of count tag rows: a tag row keeps one stored set (TagSystem 4), named by
-- RefDRecNoTag, whether the row specials window or the count's entries wrote it.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DetailDocumentSpecial_TagRow
    ON Clr.Tbl_DetailDocumentSpecial (Company, RefDRecNoTag) WHERE TagSystem = 4;
