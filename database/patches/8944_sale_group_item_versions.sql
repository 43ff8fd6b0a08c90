-- The items of a sale account group as a record of their own, so that another user's save of them between
-- the items window's read and its save refuses that save. The family is on the items' table only: the
-- group's own save writes the group, its own record (sal.groupaccount), so the group names its items'
-- record (a save of one deleted meanwhile is refused) without moving its version.
INSERT INTO Main.Tbl_RecordFamily (Family, ParentTable, CompanyColumn, KeyColumns)
VALUES ('sal.groupitems', 'sal.tbl_groupaccount', 'company', '{recno}');
SELECT Main.SP_VersionRecords('sal.groupitems', 'Sal.Tbl_SelectObject', ARRAY['RefGroup']);
