-- An issued (Issued 1) or posted (AdvertNo > 0) payslip keeps its figures for every user's writer, any
-- function included: its row is not deleted and changes only its payment method, voucher number and
-- message; its item rows are neither added, changed nor removed. The installation's role (upgrades and
-- maintenance) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_MonthFee_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_free constant text[] := ARRAY['advertno', 'paytype', 'massage'];
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') AND (coalesce(OLD.Issued, 0) = 1 OR coalesce(OLD.AdvertNo, 0) > 0)
       AND (TG_OP = 'DELETE' OR (to_jsonb(NEW) - c_free) IS DISTINCT FROM (to_jsonb(OLD) - c_free)) THEN
        RAISE EXCEPTION '%', 'فیش حقوقی پرسنل ' || OLD.PersonelCode || ' صادر شده است و قابل تغییر نمیباشد .'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN coalesce(NEW, OLD);
END $$;

DROP TRIGGER IF EXISTS Trg_Fee_MonthFee_State ON Tbl_Fee_MonthFee;
CREATE TRIGGER Trg_Fee_MonthFee_State BEFORE UPDATE OR DELETE ON Tbl_Fee_MonthFee
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_MonthFee_State();

COMMENT ON FUNCTION dbo.Trg_Fee_MonthFee_State IS 'Keeps issued and posted payslips. Trigger of Tbl_Fee_MonthFee.';
COMMENT ON TRIGGER Trg_Fee_MonthFee_State ON Tbl_Fee_MonthFee IS
    'Refuses changing or deleting an issued or posted payslip (dbo.Trg_Fee_MonthFee_State).';
