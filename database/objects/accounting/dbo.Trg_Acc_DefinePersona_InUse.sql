-- A person that any system uses is not deleted, by any writer (note vouchers count). A person used beyond
-- note vouchers keeps its code, and its title and names change only for a user holding the title unlock
-- (right 36), as the persons window has it. A session of the installation's own role (the installer,
-- mending) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefinePersona_InUse()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF Acc.Fun_PersonaInUse(OLD.Company, OLD.RecNo, true) THEN
            RAISE EXCEPTION 'از رکورد انتخابی در " عملیات بعدی " استفاده شده است.'
                USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        RETURN OLD;
    END IF;
    IF (OLD.CodePersona, OLD.Caption, OLD.NamePersona, OLD.FamilyPersona) IS NOT DISTINCT FROM
       (NEW.CodePersona, NEW.Caption, NEW.NamePersona, NEW.FamilyPersona)
       OR NOT Acc.Fun_PersonaInUse(OLD.Company, OLD.RecNo, false) THEN
        RETURN NEW;
    END IF;
    IF OLD.CodePersona IS DISTINCT FROM NEW.CodePersona THEN
        RAISE EXCEPTION 'کد حساب تفضیلی استفاده شده قابل تغییر نمی باشد'
            USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    IF NOT Main.Fun_HasRight(36) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege',
            DETAIL = 'right 36';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefinePersona_InUse BEFORE UPDATE OR DELETE ON Tbl_Acc_DefinePersona
    FOR EACH ROW WHEN (NOT Main.Fun_IsInstallationRole()) EXECUTE FUNCTION dbo.Trg_Acc_DefinePersona_InUse();

COMMENT ON FUNCTION dbo.Trg_Acc_DefinePersona_InUse IS 'Trigger function of Trg_Acc_DefinePersona_InUse.';
COMMENT ON TRIGGER Trg_Acc_DefinePersona_InUse ON Tbl_Acc_DefinePersona IS
    'A used person is not deleted, keeps its code and changes its title and names only with right 36.';
