-- A master product's components move its record version (the item's, parent of its rows), so that another
-- user's save between the master products window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.mastersemi', 'dbo.Tbl_Clr_DefineObject', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('clr.mastersemi', 'dbo.Tbl_Clr_DefineMasterSemi', ARRAY['RNGroups']);
