-- A production line's record version: the line with its stations, so that another user's save between the
-- lines window's read and its save refuses that save. The stations' table holds the processes' stations too
-- (ParentKind 2): such a row moves the version of the line of the same key as well, which only ever refuses
-- a save, never lets one through.
SELECT Main.SP_VersionRecords('por.line', 'dbo.Tbl_Por_DefineProductLine', ARRAY['RowId'], 'Company', false);
SELECT Main.SP_VersionRecords('por.line', 'dbo.Tbl_Por_ProductionLineStation', ARRAY['RefDRecNo']);
