-- A station's material cost determination's record version: the determination with its products, so that
-- another user's save between the material cost window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('cos.profee', 'dbo.Tbl_Cos_HeadDeterminProFee', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.profee', 'dbo.Tbl_Cos_DetailDeterminProFee', ARRAY['RefRecno']);
