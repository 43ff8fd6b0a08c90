-- A branch that keeps bank accounts is not deleted and keeps its code and name; its other columns may change.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineArm_Check()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE'
       AND (OLD.Company, OLD.RecNo, OLD.RefBank, OLD.CodeArm, OLD.NameArm)
           IS NOT DISTINCT FROM (NEW.Company, NEW.RecNo, NEW.RefBank, NEW.CodeArm, NEW.NameArm) THEN
        RETURN NEW;
    END IF;
    IF dbo.Fun_Acc_ArmInUse(OLD.Company, OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'اين رکورد قابل ' || CASE WHEN TG_OP = 'DELETE' THEN 'حذف' ELSE 'ویرایش' END
                             || ' نمي باشد.'
            USING ERRCODE = 'dependent_objects_still_exist',
                  DETAIL = format('bank branch %s of company %s keeps bank accounts', OLD.RecNo, OLD.Company);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineArm_Check
    BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineArm
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineArm_Check();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineArm_Check IS 'Trigger function of Trg_Acc_DefineArm_Check.';
COMMENT ON TRIGGER Trg_Acc_DefineArm_Check ON Tbl_Acc_DefineArm IS
    'A bank branch with bank accounts keeps its code and name and is not deleted.';
