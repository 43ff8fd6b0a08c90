-- The monthly depreciation run: rates with decimals (a declining 12.5 %), one monthly row per thread and
-- month, and the run's right.

-- The register's view reads the rate; it is made again by its file after the patches.
DROP VIEW IF EXISTS dbo.View_Ass_TableAsset;
ALTER TABLE Tbl_Ass_DefineDepreciation ALTER COLUMN Value TYPE numeric;
ALTER TABLE Tbl_Ass_AssetModify ALTER COLUMN Value TYPE numeric;

-- A month is computed once per thread; the run and its checks look rows up by thread and month.
CREATE UNIQUE INDEX Tbl_Ass_CalcAsset_Month ON Tbl_Ass_CalcAsset (Company, RNThread, Year, Month)
    WHERE IndexKind = 11;

SELECT Main.SP_AddRights('[[3627, 3626, "محاسبه استهلاک", null]]'::jsonb);
