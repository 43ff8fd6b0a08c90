-- An asset change document's record version (a price change, a plaque, rate or method change, a
-- transfer): the header with its asset rows, so that another user's save or the amounts between its
-- window's read and its save refuses that save with the document's own message.
SELECT Main.SP_VersionRecords('ass.modify', 'dbo.Tbl_Ass_HeadModify', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('ass.modify', 'dbo.Tbl_Ass_DetailModify', ARRAY['RefRecNo'], 'Company');
