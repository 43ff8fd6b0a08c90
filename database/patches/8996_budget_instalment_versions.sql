-- The record version of a period's instalment schedules, kept on the period's record, so that another user's
-- save between the schedule window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('bud.instalments', 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('bud.instalments', 'dbo.Tbl_Bud_RecoveryInstallMents', ARRAY['RNPeriod']);
