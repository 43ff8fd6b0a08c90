-- A sale contract line's record version: the line with its items, so that another user's save between the
-- contract lines window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.treatyline', 'Sal.Tbl_DetailTreaty', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.treatyline', 'Sal.Tbl_ObjectTreaty', ARRAY['RefRecNo']);
