-- A shop document's settlement has a record version: the settlement with its lines, so that another user's
-- change of its lines or terms between the settlement window's read and the save of its terms refuses that
-- save.
SELECT Main.SP_VersionRecords('sal.shopsettlement', 'dbo.Tbl_RecieveAndClearing', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.shopsettlement', 'dbo.Tbl_RecieveAndClearingDetails', ARRAY['Id_Head']);
