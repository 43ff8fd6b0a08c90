-- A bank account that a voucher line or a treasury row names is not deleted, by any user (note vouchers
-- count); one used beyond note vouchers keeps its code (dbo.Fun_Acc_AccountBankUse). A session of the
-- installation's own role (the installer, mending) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineAccountBank_InUse()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM dbo.Fun_Acc_AccountBankUse(OLD.Company, OLD.RecNo, true)) THEN
            RAISE EXCEPTION 'اين رکورد قابل حذف نمي باشد.' USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        RETURN OLD;
    END IF;
    IF NEW.CodeAccount IS DISTINCT FROM OLD.CodeAccount
       AND EXISTS (SELECT 1 FROM dbo.Fun_Acc_AccountBankUse(OLD.Company, OLD.RecNo, false)) THEN
        RAISE EXCEPTION 'کد حساب تفضیلی استفاده شده قابل تغییر نمی باشد'
            USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineAccountBank_InUse BEFORE UPDATE OF CodeAccount OR DELETE
    ON Tbl_Acc_DefineAccountBank FOR EACH ROW WHEN (NOT Main.Fun_IsInstallationRole())
    EXECUTE FUNCTION dbo.Trg_Acc_DefineAccountBank_InUse();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineAccountBank_InUse IS 'Trigger function of Trg_Acc_DefineAccountBank_InUse.';
COMMENT ON TRIGGER Trg_Acc_DefineAccountBank_InUse ON Tbl_Acc_DefineAccountBank IS
    'A used bank account is not deleted and, used beyond note vouchers, keeps its code.';
