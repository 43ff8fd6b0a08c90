-- A budget station's shift row's record version: the row with its days, so that another user's save of the
-- row or of its days between the stations window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('bud.stationshift', 'dbo.Tbl_Bud_StationSpecifications', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('bud.stationshift', 'dbo.Tbl_Bud_StationSpecificationsDetail', ARRAY['RefId']);
