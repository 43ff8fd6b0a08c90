-- A cash box's record version, so that another user's save between the cash box window's read and its
-- save refuses that save.
SELECT Main.SP_VersionRecords('acc.cash', 'dbo.Tbl_Acc_DefineCash', ARRAY['RecNo'], 'Company', false);
