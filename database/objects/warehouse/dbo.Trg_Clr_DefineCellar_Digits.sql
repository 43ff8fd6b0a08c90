-- A warehouse's code is made of digits, as long as the company's warehouse code length (3 where the company
-- set none), whoever writes it. Rows the installation's role writes (databases brought up from the older
-- system) are taken as they are. Named to fire after the detail-code check, whose refusal tells more.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineCellar_Digits()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_length integer;
BEGIN
    IF Main.Fun_IsInstallationRole() OR (TG_OP = 'UPDATE' AND NEW.CodeCellar IS NOT DISTINCT FROM OLD.CodeCellar
                                            AND NEW.Company = OLD.Company) THEN
        RETURN NEW;
    END IF;
    SELECT coalesce(m.ClrLenCellar, 0) INTO v_length FROM Main.Tbl_SystemManager m WHERE m.Company = NEW.Company;
    IF NOT FOUND THEN
        v_length := 3;
    END IF;
    IF NEW.CodeCellar !~ '^[0-9]+$' OR (v_length > 0 AND length(NEW.CodeCellar) <> v_length) THEN
        RAISE EXCEPTION 'کد انبار باید % رقم باشد.', v_length USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_Digits
    BEFORE INSERT OR UPDATE OF Company, CodeCellar ON Tbl_Clr_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineCellar_Digits();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineCellar_Digits IS
    'Refuses a user''s warehouse code that is not of digits or not of the company''s warehouse code length. Trigger function of Trg_Clr_DefineCellar_Digits.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_Digits ON Tbl_Clr_DefineCellar IS
    'Keeps warehouse codes of digits and of their length.';
