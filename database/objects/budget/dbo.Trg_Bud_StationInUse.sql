-- A station's shift row goes only while no salary or overhead forecast of the station and period stands
-- (their costs are shared on its capacity); the message names the forecast that uses it.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_StationInUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_form text;
BEGIN
    v_form := CASE
        WHEN EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateSalaryOrganization o
                      WHERE o.Company = OLD.Company AND o.RNPeriod = OLD.RNPeriod AND o.RNStation = OLD.RNStation)
            THEN 'پیش بینی هزینه های دستمزد'
        WHEN EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateCostOverhead o
                      WHERE o.Company = OLD.Company AND o.RNPeriod = OLD.RNPeriod AND o.RNStation = OLD.RNStation)
            THEN 'پیش بینی هزینه های سربار'
    END;
    IF v_form IS NOT NULL THEN
        RAISE EXCEPTION 'ازاطلاعات ایستگاه در فرم % استفاده شده است!', v_form USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Bud_StationInUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Bud_StationInUse BEFORE DELETE ON dbo.Tbl_Bud_StationSpecifications
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_StationInUse();

COMMENT ON FUNCTION dbo.Trg_Bud_StationInUse IS 'Trigger function of Trg_Bud_StationInUse.';
COMMENT ON TRIGGER Trg_Bud_StationInUse ON dbo.Tbl_Bud_StationSpecifications IS
    'A station shift row stays while a salary or overhead forecast of the station and period stands.';
