-- A plaque cost document's record version, its lines included, so that another user's save between the
-- window's read and its save refuses that save with the document's own message.
SELECT Main.SP_VersionRecords('ass.costplaque', 'dbo.Tbl_Ass_HeadCostPlaque', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('ass.costplaque', 'dbo.Tbl_Ass_DetailCostPlaque', ARRAY['RefRecNo'], 'Company');
