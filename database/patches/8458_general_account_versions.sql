-- A general account's (Kol's) record version, so that another user's save or a chart received from a
-- branch between the general account window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('acc.total', 'dbo.Tbl_Acc_DefineTotal', ARRAY['RecNo'], 'Company', false);
