-- Cashiers of a cash box follow each other for every user: a period starts no earlier than the box's opening
-- date (its end follows its start by the table's check); only the box's last cashier is deleted, and never
-- one a treasury document names. Runs as its owner so that treasury documents the user may not read count too. A session
-- of the installation's own role (the installer, mending) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineCashier_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_open text;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Exr_HeadDocument WHERE Company = OLD.Company AND RNCashier = OLD.RecNo) THEN
            RAISE EXCEPTION '.صندوقدار در اسناد استفاده شده است' USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCashier
                    WHERE Company = OLD.Company AND RefCash = OLD.RefCash AND NoOrder > OLD.NoOrder) THEN
            RAISE EXCEPTION 'بعد از صندوقدار انتخابی صندوقدار دیگری تعریف شده است.'
                USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        RETURN OLD;
    END IF;
    SELECT nullif(btrim(DateOpen, ' /'), '') INTO v_open FROM dbo.Tbl_Acc_DefineCash
     WHERE Company = NEW.Company AND RecNo = NEW.RefCash;
    IF v_open IS NOT NULL AND NEW.StartDate < v_open THEN
        RAISE EXCEPTION 'تاریخ شروع نمی توانید زودتر از تاریخ افتتاح صندوق باشد.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

REVOKE ALL ON FUNCTION dbo.Trg_Acc_DefineCashier_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineCashier_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Acc_DefineCashier
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineCashier_Rules();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineCashier_Rules IS 'Trigger function of Trg_Acc_DefineCashier_Rules.';
COMMENT ON TRIGGER Trg_Acc_DefineCashier_Rules ON Tbl_Acc_DefineCashier IS
    'A period starts no earlier than the box opened; only the last, unused cashier is deleted.';
