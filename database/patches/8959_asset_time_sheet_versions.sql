-- An asset's time sheets' record version, kept on the asset's row, so that another user's save of the asset's
-- sheet between the time sheet window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('ass.timesheet', 'dbo.Tbl_Ass_DetailAsset', ARRAY['DRecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('ass.timesheet', 'dbo.Tbl_Ass_TimeSheet', ARRAY['RefAsset']);
