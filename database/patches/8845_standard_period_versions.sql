-- A standard period's record version, its calendar with it, so that another user's save between the
-- periods window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.standardperiod', 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('clr.standardperiod', 'dbo.Tbl_Cos_Calendar', ARRAY['RNPeriod']);
