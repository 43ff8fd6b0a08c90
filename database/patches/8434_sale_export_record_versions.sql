-- A sale document's export record has a record version, so that another user's save or an approval between
-- the export window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.exportinformation', 'Sal.Tbl_ExportInformations', ARRAY['ID'], 'Company', false);
