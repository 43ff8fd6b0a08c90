-- A record of a personnel form (its item rows, one record number), so that another user's save, an import
-- or the running scores' recount between the forms window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.formrecord', 'Main.Tbl_FormsObjectData', ARRAY['RecGroup'], 'Company', false);
