-- Pricing of purchase invoice rows: one actual price per document row for every writer, whatever a
-- window or a second session checked before it.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DetailPrice_OneActual ON Tbl_Clr_DetailPrice (Company, RefRecNo)
    WHERE IndexKind = 2;
