-- A border crossing's record version, so that another user's save between the borders window's read and
-- its save refuses that save.
SELECT Main.SP_VersionRecords('sal.border', 'Sal.Tbl_DefineBorder', ARRAY['Id'], 'Company', false);
