-- A currency in use is not deleted and keeps its code, number and names; its flags and type may change.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineValuta_Check()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE'
       AND (OLD.Company, OLD.RecNo, OLD.CodeFormal, OLD.CodeValuta, OLD.NameValuta, OLD.NameLatin, OLD.Country,
            OLD.Alpha)
           IS NOT DISTINCT FROM (NEW.Company, NEW.RecNo, NEW.CodeFormal, NEW.CodeValuta, NEW.NameValuta,
                                 NEW.NameLatin, NEW.Country, NEW.Alpha) THEN
        RETURN NEW;
    END IF;
    IF dbo.Fun_Acc_ValutaInUse(OLD.Company, OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'اين رکورد قابل ' || CASE WHEN TG_OP = 'DELETE' THEN 'حذف' ELSE 'ویرایش' END
                             || ' نمي باشد.'
            USING ERRCODE = 'dependent_objects_still_exist',
                  DETAIL = format('currency %s of company %s is in use', OLD.RecNo, OLD.Company);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineValuta_Check
    BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineValuta
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineValuta_Check();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineValuta_Check IS 'Trigger function of Trg_Acc_DefineValuta_Check.';
COMMENT ON TRIGGER Trg_Acc_DefineValuta_Check ON Tbl_Acc_DefineValuta IS
    'A currency in use keeps its code, number and names and is not deleted.';
