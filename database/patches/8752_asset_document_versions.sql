-- An asset document's record version: an acquisition or establishment header with its assets, so that
-- another user's save, the further information or the amounts between its window's read and its save
-- refuses that save with the document's own message.
SELECT Main.SP_VersionRecords('ass.document', 'dbo.Tbl_Ass_HeadAsset', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('ass.document', 'dbo.Tbl_Ass_DetailAsset', ARRAY['RefRecNo'], 'Company');
