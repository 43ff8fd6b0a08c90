-- A coding's and a coding type's record versions, so that another user's save between the coding window's
-- read and its save refuses that save. A type's codings are records of their own.
SELECT Main.SP_VersionRecords('main.coding', 'Main.Tbl_Codings', ARRAY['ID'], 'Company', false);
SELECT Main.SP_VersionRecords('main.codingtype', 'Main.Tbl_CodingTypes', ARRAY['ID'], 'ctSystem', false);
