-- An automatic document setting's record version, so that another user's save between the settings
-- window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.autodoc', 'dbo.Tbl_Clr_DefineAutoDoc', ARRAY['RecNo'], 'Company', false);
