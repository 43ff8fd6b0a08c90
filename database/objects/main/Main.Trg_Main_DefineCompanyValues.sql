-- The company's codes and date as the company window checks them, so that no writer stores what the window
-- refuses: the registration date a solar date, the national codes valid by the national rule (the
-- company's eleven-digit id for a legal person, a person's ten-digit code for a natural person and for the
-- signatories; foreign taxpayers, Nationality 1, follow no Iranian rule). Empty values pass, and a value is
-- checked only when it is new, so rows stored before the check can still be edited.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DefineCompany_Values()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    iranian constant integer := CASE WHEN NEW.Nationality = 1 THEN 0 ELSE 1 END;
    company_kind constant integer := CASE WHEN NEW.KindOfCompany IN (1, 2) THEN 2 ELSE 1 END;
    old_row Tbl_Main_DefineCompany;
BEGIN
    IF TG_OP = 'UPDATE' THEN
        old_row := OLD;
    END IF;
    IF coalesce(NEW.RegistryDate, '') <> '' AND NEW.RegistryDate IS DISTINCT FROM old_row.RegistryDate
       AND NOT dbo.Fun_Main_ValidSolarDate(NEW.RegistryDate) THEN
        RAISE EXCEPTION 'تاريخ ثبت نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(NEW.NationalCode, '') <> '' AND (NEW.NationalCode IS DISTINCT FROM old_row.NationalCode
                                                 OR NEW.KindOfCompany IS DISTINCT FROM old_row.KindOfCompany)
       AND NOT Main.Fun_CheckNationalCode(company_kind, NEW.NationalCode, iranian) THEN
        RAISE EXCEPTION 'شماره ملي نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(NEW.NationalCode1, '') <> '' AND NEW.NationalCode1 IS DISTINCT FROM old_row.NationalCode1
       AND NOT Main.Fun_CheckNationalCode(1, NEW.NationalCode1, iranian) THEN
        RAISE EXCEPTION 'کد ملي صاحب امضاء مجاز اول نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(NEW.NationalCode2, '') <> '' AND NEW.NationalCode2 IS DISTINCT FROM old_row.NationalCode2
       AND NOT Main.Fun_CheckNationalCode(1, NEW.NationalCode2, iranian) THEN
        RAISE EXCEPTION 'کد ملي صاحب امضاء مجاز دوم نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DefineCompany_Values
    BEFORE INSERT OR UPDATE ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DefineCompany_Values();

COMMENT ON FUNCTION Main.Trg_Main_DefineCompany_Values IS
    'Refuses an invalid registration date or national code of a company row. Trigger function of Trg_Main_DefineCompany_Values.';
COMMENT ON TRIGGER Trg_Main_DefineCompany_Values ON Tbl_Main_DefineCompany IS
    'Checks new or changed codes and dates of a company, as the company window does.';
