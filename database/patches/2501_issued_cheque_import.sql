-- Staged spreadsheet rows of issued cheques name their drawing bank account by its code.
ALTER TABLE Exr.Tbl_TempImportCheque ADD COLUMN IF NOT EXISTS CodeAccount varchar(30);
