-- A subsidiary account's (Moein's) record version, so that another user's save, a change of its general
-- account's code or a chart received from a branch between the Moein window's read and its save refuses
-- that save.
SELECT Main.SP_VersionRecords('acc.moein', 'dbo.Tbl_Acc_DefineMoein', ARRAY['RecNo'], 'Company', false);
