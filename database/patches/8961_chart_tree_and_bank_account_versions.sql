-- The record versions of a detail accounts' group, a Moein group and a bank account, so that another
-- user's save between their windows' read and their save refuses that save.
SELECT Main.SP_VersionRecords('acc.groupformal', 'dbo.Tbl_Acc_DefineGroupFormal', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('acc.groupmoein', 'dbo.Tbl_Acc_DefineGroupMoein', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('acc.accountbank', 'dbo.Tbl_Acc_DefineAccountBank', ARRAY['RecNo'], 'Company', false);
