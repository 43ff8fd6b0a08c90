-- A cheque is known by its company, series and serial: a cheque without a series has the empty series, so
-- that every reader compares series plainly (before, a missing series matched nothing, "" or "0" by reader).
UPDATE Tbl_Exr_DetailDocument SET Series = '' WHERE Series IS NULL;
ALTER TABLE Tbl_Exr_DetailDocument ALTER COLUMN Series SET DEFAULT '', ALTER COLUMN Series SET NOT NULL;
UPDATE Exr.Tbl_TempImportCheque SET Series = '' WHERE Series IS NULL;
ALTER TABLE Exr.Tbl_TempImportCheque ALTER COLUMN Series SET DEFAULT '', ALTER COLUMN Series SET NOT NULL;
-- An instrument's lines in key order: its latest line is the last of them.
DROP INDEX IF EXISTS Tbl_Exr_DetailDocument_Instrument;
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Instrument ON Tbl_Exr_DetailDocument (Company, Serial, Series, DRecNo);
