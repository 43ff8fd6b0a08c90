-- A company's backup settings, so that another user's save between the backup settings window's read and its
-- save refuses that save.
SELECT Main.SP_VersionRecords('main.backup', 'dbo.Tbl_Main_BackUpAndRestore', ARRAY['Company'], 'Company', false);
