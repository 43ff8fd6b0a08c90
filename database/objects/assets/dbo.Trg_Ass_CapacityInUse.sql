-- An asset's estimate is the denominator of its time sheet: while the asset has time-sheet rows, its
-- estimate stays, whoever deletes it or moves it to another asset.
CREATE OR REPLACE FUNCTION dbo.Trg_Ass_CapacityInUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (TG_OP = 'DELETE' OR NEW.RefAsset IS DISTINCT FROM OLD.RefAsset)
       AND EXISTS (SELECT 1 FROM Tbl_Ass_TimeSheet t WHERE t.Company = OLD.Company AND t.RefAsset = OLD.RefAsset)
       -- The asset itself going takes its time sheet with it.
       AND EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Ass_DetailAsset d WHERE d.DRecNo = OLD.RefAsset OFFSET 0) d
           WHERE d.Company = OLD.Company) THEN
        RAISE EXCEPTION '%', 'برای دارایی انتخابی تایم شیت وارد شده است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Ass_CapacityInUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Ass_CapacityInUse BEFORE UPDATE OR DELETE ON dbo.Tbl_Ass_CapacityEstimation
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Ass_CapacityInUse();

COMMENT ON FUNCTION dbo.Trg_Ass_CapacityInUse IS
    'An estimate whose asset has time-sheet rows is neither deleted nor moved. Trigger function of Trg_Ass_CapacityInUse.';
COMMENT ON TRIGGER Trg_Ass_CapacityInUse ON dbo.Tbl_Ass_CapacityEstimation IS
    'An estimate whose asset has time-sheet rows stays (dbo.Trg_Ass_CapacityInUse).';
