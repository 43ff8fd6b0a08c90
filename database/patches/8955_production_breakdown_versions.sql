-- An item's material breakdown's record version: the header with its output items, so that another user's
-- save of the breakdown between the breakdown window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('por.breakdown', 'dbo.Tbl_Por_ObjectTree', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('por.breakdown', 'dbo.Tbl_Por_DetailObjectTree', ARRAY['RefRecNo']);
