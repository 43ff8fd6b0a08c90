-- The sets of document rows are found by their group: a group's specials are kept as documents recorded them
-- (Clr.Trg_DefineGroupObjectSpec_Documents).
CREATE INDEX IF NOT EXISTS Tbl_DetailDocumentSpecial_Group ON Clr.Tbl_DetailDocumentSpecial (Company, RNGroup);
