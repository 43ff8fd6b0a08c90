-- A bank reconciliation with its pairings, so that another user's save between the reconciliation's load
-- into a user's work area and that user's save refuses the save. The work area keeps the version it was
-- loaded at.
SELECT Main.SP_VersionRecords('exr.variance', 'dbo.Tbl_Exr_HeadVariance', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('exr.variance', 'dbo.Tbl_Exr_DetailVariance', ARRAY['RefRecNo']);
ALTER TABLE Exr.Tbl_VarianceWork ADD COLUMN Version bigint;
COMMENT ON COLUMN Exr.Tbl_VarianceWork.Version IS
    'The version of the stored reconciliation (RecNo) when the work area was filled from it; its save checks it.';
