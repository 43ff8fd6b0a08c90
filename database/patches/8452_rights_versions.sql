-- The record versions of what the rights windows write: a viewer's group rows (which users' documents it
-- reaches) and a subsidiary account's hidden rows (what its reviews hide from each user). The families are
-- on the rights' tables only: the user's own row is written at each log-in and the account's by the chart
-- of accounts, so each parent names its record (a save of one deleted meanwhile is refused) without
-- moving its version.
INSERT INTO Main.Tbl_RecordFamily (Family, ParentTable, CompanyColumn, KeyColumns)
VALUES ('main.usergroups', 'dbo.tbl_main_defineuser', 'company', '{userid}'),
       ('main.moeinaccess', 'dbo.tbl_acc_definemoein', 'company', '{recno}');
SELECT Main.SP_VersionRecords('main.usergroups', 'dbo.Tbl_Main_GroupUser', ARRAY['UserID']);
SELECT Main.SP_VersionRecords('main.moeinaccess', 'dbo.Tbl_Main_AccessDocumentAccounting', ARRAY['System']);
