-- The export record's document gives the buyer's e-mail, destination country and currency, and its print the
-- border's province: the two functions take new columns, their object files make them again.
DROP FUNCTION IF EXISTS Sal.Fun_PrintExportInformation(integer);
DROP FUNCTION IF EXISTS Sal.Fun_ExportDocument(integer);
