-- A cost-factor type's record version, so that another user's save between the types window's read and its
-- save refuses that save.
SELECT Main.SP_VersionRecords('acc.typemoein', 'dbo.Tbl_Acc_DefineTypeMoein', ARRAY['RecNo'], 'Company', false);
