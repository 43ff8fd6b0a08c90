-- A head product's joint weights' record version: the determination with its components, so that another
-- user's save between the joint weights window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('cos.joint', 'dbo.Tbl_Cos_HeadDeterminCostObjOfPro', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.joint', 'dbo.Tbl_Cos_DetailDeterminCostObjOfPro', ARRAY['RefRecNo']);
