-- A salary line, its organisation row or heading, or an overhead row with a day booked into a budget voucher
-- stays as it is for every writer (its days are its figures spread): neither changed nor deleted. Only the
-- voucher issue and its take-back, which let the rule 'Bud_ForecastIssue' pass, are not held here.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_CostForecastBooked()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_booked boolean;
BEGIN
    IF Main.Fun_RuleSwitchedOff('Bud_ForecastIssue') THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'UPDATE' AND to_jsonb(NEW) IS NOT DISTINCT FROM to_jsonb(OLD) THEN
        RETURN NEW;
    END IF;
    IF TG_TABLE_NAME = 'tbl_bud_estimatecostoverhead' THEN
        v_booked := EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateCostOverheadDetail d
                             WHERE d.RefRecNo = OLD.RecNo AND d.AdvertNo IS NOT NULL);
    ELSIF TG_TABLE_NAME = 'tbl_bud_estimatesalaryfee' THEN
        v_booked := EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateSalaryFeeDetail d
                             WHERE d.RefRecNo = OLD.RecNo AND d.AdvertNo IS NOT NULL);
    ELSIF TG_TABLE_NAME = 'tbl_bud_estimatesalarycosts' THEN
        v_booked := EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateSalaryFee f
                              JOIN dbo.Tbl_Bud_EstimateSalaryFeeDetail d ON d.RefRecNo = f.RecNo
                             WHERE f.RefId = OLD.Id AND d.AdvertNo IS NOT NULL);
    ELSE
        v_booked := EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateSalaryCosts c
                              JOIN dbo.Tbl_Bud_EstimateSalaryFee f ON f.RefId = c.Id
                              JOIN dbo.Tbl_Bud_EstimateSalaryFeeDetail d ON d.RefRecNo = f.RecNo
                             WHERE c.RefId = OLD.Id AND d.AdvertNo IS NOT NULL);
    END IF;
    IF v_booked THEN
        RAISE EXCEPTION '%', CASE WHEN TG_OP = 'DELETE' THEN 'بدلیل صدور سند بودجه امکان حذف وجود ندارد!'
                                  ELSE 'بدلیل صدور سند بودجه امکان ویرایش وجود ندارد!' END
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Bud_CostForecastBooked() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Bud_CostForecastBooked BEFORE UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateSalaryOrganization
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_CostForecastBooked();
CREATE OR REPLACE TRIGGER Trg_Bud_CostForecastBooked BEFORE UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateSalaryCosts
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_CostForecastBooked();
CREATE OR REPLACE TRIGGER Trg_Bud_CostForecastBooked BEFORE UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateSalaryFee
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_CostForecastBooked();
CREATE OR REPLACE TRIGGER Trg_Bud_CostForecastBooked BEFORE UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateCostOverhead
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_CostForecastBooked();
COMMENT ON FUNCTION dbo.Trg_Bud_CostForecastBooked IS 'Trigger function of Trg_Bud_CostForecastBooked.';
COMMENT ON TRIGGER Trg_Bud_CostForecastBooked ON dbo.Tbl_Bud_EstimateSalaryOrganization IS
    'A salary organisation row with a booked day is neither changed nor deleted.';
COMMENT ON TRIGGER Trg_Bud_CostForecastBooked ON dbo.Tbl_Bud_EstimateSalaryCosts IS
    'A salary line with a booked day is neither changed nor deleted.';
COMMENT ON TRIGGER Trg_Bud_CostForecastBooked ON dbo.Tbl_Bud_EstimateSalaryFee IS
    'A salary line heading with a booked day is neither changed nor deleted.';
COMMENT ON TRIGGER Trg_Bud_CostForecastBooked ON dbo.Tbl_Bud_EstimateCostOverhead IS
    'An overhead row with a booked day is neither changed nor deleted.';
