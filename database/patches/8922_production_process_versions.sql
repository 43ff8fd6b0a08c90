-- A production process's record version: the process with its stations and, two levels down, the stations'
-- products and standard activities, so that another user's save between the process window's read and its
-- save refuses that save. The stations' table holds the production lines' stations too (ParentKind 1): such
-- a row moves the version of the process of the same key as well, which only ever refuses a save.
SELECT Main.SP_VersionRecords('por.process', 'dbo.Tbl_Por_ProductionActivity', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('por.process', 'dbo.Tbl_Por_ProductionLineStation', ARRAY['RefDRecNo']);
SELECT Main.SP_VersionRecordsThrough('por.process', 'dbo.Tbl_Por_StationProducts', ARRAY['RefDRecNo'],
                                     'dbo.Tbl_Por_ProductionLineStation', ARRAY['RowID']);
SELECT Main.SP_VersionRecordsThrough('por.process', 'dbo.Tbl_Por_ProjectObjectStandard', ARRAY['RefRecNo'],
                                     'dbo.Tbl_Por_ProductionLineStation', ARRAY['RowID']);
