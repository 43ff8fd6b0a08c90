-- A forecast day, instalment, share sale, resource or use row, salary or overhead day booked into a budget voucher (AdvertNo) stays as it is for every writer: it
-- is neither changed nor deleted, and the mark itself is set and cleared only by the voucher issue and its
-- take-back, which let the rule 'Bud_ForecastIssue' pass (Main.SP_SwitchRule) for their own transaction.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_ForecastDay()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_issuing boolean := Main.Fun_RuleSwitchedOff('Bud_ForecastIssue');
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF OLD.AdvertNo IS NOT NULL AND NOT v_issuing THEN
            RAISE EXCEPTION 'بدلیل صدور سند بودجه امکان حذف وجود ندارد!' USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF v_issuing THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.AdvertNo IS NOT NULL THEN
            RAISE EXCEPTION 'شماره سند بودجه را فقط صدور سند می نویسد' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    IF NEW.AdvertNo IS DISTINCT FROM OLD.AdvertNo THEN
        RAISE EXCEPTION 'شماره سند بودجه را فقط صدور سند می نویسد' USING ERRCODE = 'check_violation';
    END IF;
    IF OLD.AdvertNo IS NOT NULL AND to_jsonb(NEW) IS DISTINCT FROM to_jsonb(OLD) THEN
        RAISE EXCEPTION 'بدلیل صدور سند بودجه امکان ویرایش وجود ندارد!' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_ForecastDay BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_SalObjectDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ForecastDay();
CREATE OR REPLACE TRIGGER Trg_Bud_ForecastDay BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_BuyObjectDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ForecastDay();
CREATE OR REPLACE TRIGGER Trg_Bud_ForecastDay BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_RecoveryInstallMents
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ForecastDay();

COMMENT ON FUNCTION dbo.Trg_Bud_ForecastDay IS 'Trigger function of Trg_Bud_ForecastDay.';
COMMENT ON TRIGGER Trg_Bud_ForecastDay ON dbo.Tbl_Bud_SalObjectDetail IS
    'A sales day booked into a budget voucher is neither changed nor deleted; only the issue sets its mark.';
COMMENT ON TRIGGER Trg_Bud_ForecastDay ON dbo.Tbl_Bud_BuyObjectDetail IS
    'A purchase day booked into a budget voucher is neither changed nor deleted; only the issue sets its mark.';
COMMENT ON TRIGGER Trg_Bud_ForecastDay ON dbo.Tbl_Bud_RecoveryInstallMents IS
    'An instalment booked into a budget voucher is neither changed nor deleted; only the issue sets its mark.';

CREATE OR REPLACE TRIGGER Trg_Bud_ForecastDay BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateSaleStock
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ForecastDay();
COMMENT ON TRIGGER Trg_Bud_ForecastDay ON dbo.Tbl_Bud_EstimateSaleStock IS
    'A share sale booked into a budget voucher is neither changed nor deleted; only the issue sets its mark.';

CREATE OR REPLACE TRIGGER Trg_Bud_ForecastDay BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateRecieveResource
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ForecastDay();
COMMENT ON TRIGGER Trg_Bud_ForecastDay ON dbo.Tbl_Bud_EstimateRecieveResource IS
    'A resource row booked into a budget voucher is neither changed nor deleted; only the issue sets its mark.';
CREATE OR REPLACE TRIGGER Trg_Bud_ForecastDay BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateRecieveCosts
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ForecastDay();
COMMENT ON TRIGGER Trg_Bud_ForecastDay ON dbo.Tbl_Bud_EstimateRecieveCosts IS
    'A use row booked into a budget voucher is neither changed nor deleted; only the issue sets its mark.';

CREATE OR REPLACE TRIGGER Trg_Bud_ForecastDay BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateSalaryFeeDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ForecastDay();
CREATE OR REPLACE TRIGGER Trg_Bud_ForecastDay BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_EstimateCostOverheadDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ForecastDay();
COMMENT ON TRIGGER Trg_Bud_ForecastDay ON dbo.Tbl_Bud_EstimateSalaryFeeDetail IS
    'A salary day booked into a budget voucher is neither changed nor deleted; only the issue sets its mark.';
COMMENT ON TRIGGER Trg_Bud_ForecastDay ON dbo.Tbl_Bud_EstimateCostOverheadDetail IS
    'An overhead day booked into a budget voucher is neither changed nor deleted; only the issue sets its mark.';
