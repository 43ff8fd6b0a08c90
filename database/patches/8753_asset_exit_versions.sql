-- An asset exit or return's record version: the header with its assets and its further information, so
-- that another user's save between the window's read and its save refuses that save with the document's
-- own message.
SELECT Main.SP_VersionRecords('ass.export', 'dbo.Tbl_Ass_HeadExport', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('ass.export', 'dbo.Tbl_Ass_DetailExport', ARRAY['RefRecNo'], 'Company');
SELECT Main.SP_VersionRecords('ass.export', 'dbo.Tbl_Ass_InfoExport', ARRAY['RecNo'], 'Company');
