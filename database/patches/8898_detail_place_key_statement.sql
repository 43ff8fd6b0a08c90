-- Warehouse document rows name their physical place through the check once a statement that already holds
-- their header, item and unit (Clr.Trg_Clr_DetailKeys, the place locked FOR KEY SHARE as the key locked it;
-- a place's deletion is refused by dbo.Trg_Clr_PhysicalPlace_Use), instead of the foreign key, which probed
-- the places once a row although most rows name none: the last key a 500-row save checked row by row.
ALTER TABLE Tbl_Clr_DetailDocument DROP CONSTRAINT IF EXISTS Tbl_Clr_DetailDocument_Place;
