-- Warehouse document rows name their header, item and unit through a check once a statement
-- (Clr.Trg_Clr_DetailKeys) instead of foreign keys, whose probe per row and key cost a 500-row save more
-- than its rows' own writing.
ALTER TABLE Tbl_Clr_DetailDocument DROP CONSTRAINT IF EXISTS Tbl_Clr_DetailDocument_Head,
    DROP CONSTRAINT IF EXISTS Tbl_Clr_DetailDocument_Object, DROP CONSTRAINT IF EXISTS Tbl_Clr_DetailDocument_Unit;
