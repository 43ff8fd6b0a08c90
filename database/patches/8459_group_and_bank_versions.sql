-- The record versions of an account group of the chart and of a bank, so that another user's save between
-- their windows' read and their save refuses that save.
SELECT Main.SP_VersionRecords('acc.group', 'dbo.Tbl_Acc_DefineGroup', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('acc.bank', 'dbo.Tbl_Acc_DefineBank', ARRAY['RecNo'], 'Company', false);
