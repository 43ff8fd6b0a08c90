-- The special values of weighing ticket rows: a ticket row keeps its attribute text, and its one stored set
-- of values (TagSystem 3) names the row by RefDRecNoSale, as the users' scratch sets of ticket rows do.
ALTER TABLE Clr.Tbl_DetailWeight ADD COLUMN IF NOT EXISTS SerialObject varchar(100);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DetailDocumentSpecial_WeightRow
    ON Clr.Tbl_DetailDocumentSpecial (Company, RefDRecNoSale) WHERE TagSystem = 3;
