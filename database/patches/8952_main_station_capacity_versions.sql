-- A work centre's capacity row's record version: the row with its days, so that another user's save of the
-- row or of its days between the capacity window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('main.stationshift', 'dbo.Tbl_Main_StationSpecifications', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('main.stationshift', 'dbo.Tbl_Main_StationSpecificationsDetail', ARRAY['RefId']);
