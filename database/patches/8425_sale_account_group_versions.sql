-- A sale account group's record version, so that another user's save between the account groups window's
-- read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.groupaccount', 'Sal.Tbl_GroupAccount', ARRAY['RecNo'], 'Company', false);
