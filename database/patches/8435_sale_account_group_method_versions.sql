-- A sale account group's row per sale method or process has a record version, so that another user's save
-- between the accounts per method window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.groupmethod', 'Sal.Tbl_SelectSaleMethod', ARRAY['RecNo'], 'Company', false);
