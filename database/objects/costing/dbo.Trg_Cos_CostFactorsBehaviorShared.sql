-- A behaviour row whose cost-factor kind and sharing basis a station sharing of its period and station uses
-- (on the sharing's header or among its chosen factors; an empty kind or basis compares as 0) is not
-- deleted, by costing's window, the budget's twin (whose station is RNStation1) or any other writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Cos_CostFactorsBehaviorShared()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Cos_HeadSharingStations h
                WHERE h.Company = OLD.Company AND h.RNPeriod = OLD.RNPeriod
                  AND h.RNStation = coalesce(OLD.RNStation, OLD.RNStation1)
                  AND ((coalesce(h.RNMoeinType, 0) = coalesce(OLD.RNMoeinType, 0)
                        AND coalesce(h.SharingBasisId, 0) = coalesce(OLD.SharingBasisId, 0))
                       OR EXISTS (SELECT 1 FROM Tbl_Cos_DetailSharingStationsTypeMoeins t
                                   WHERE t.Company = h.Company AND t.RefId = h.Id
                                     AND coalesce(t.RNMoeinType, 0) = coalesce(OLD.RNMoeinType, 0)
                                     AND coalesce(t.SharingBasisId, 0) = coalesce(OLD.SharingBasisId, 0)))) THEN
        RAISE EXCEPTION 'از ردیف انتخابی در اطلاعات تسهیم استفاده شده' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER Trg_Cos_CostFactorsBehaviorShared
    BEFORE DELETE ON dbo.Tbl_Cos_CostFactorsBehavior
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Cos_CostFactorsBehaviorShared();

COMMENT ON FUNCTION dbo.Trg_Cos_CostFactorsBehaviorShared IS 'Trigger function of Trg_Cos_CostFactorsBehaviorShared.';
COMMENT ON TRIGGER Trg_Cos_CostFactorsBehaviorShared ON dbo.Tbl_Cos_CostFactorsBehavior IS
    'A behaviour row whose kind and basis a station sharing of the period uses is not deleted.';
