-- A branch's record version: the branch with its users' permissions, so that another user's save of the
-- branch or of its users between a window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('main.branch', 'dbo.Tbl_Main_DefineArm', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('main.branch', 'dbo.Tbl_Main_ArmUsers', ARRAY['RNArm']);
