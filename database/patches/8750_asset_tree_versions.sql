-- The versions of an asset place and of a kind or group of the asset tree (with its accounts), so that
-- another user's save between the tree window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('ass.place', 'dbo.Tbl_Ass_PlaceAsset', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('ass.species', 'dbo.Tbl_Ass_SpeciesAsset', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('ass.species', 'dbo.Tbl_Ass_SpeciesMoein', ARRAY['RecNo'], 'Company');
