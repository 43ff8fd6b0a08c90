-- An insurance kind keeps its code; its title and workshop number are stored trimmed; a kind in use
-- (dbo.Fun_Fee_InsuranceUse) keeps its title and insurer kind and is not deleted: for every user's writer
-- (the installation's role, upgrades and maintenance, passes).
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DefineInsurance_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use text;
BEGIN
    IF TG_OP = 'INSERT' OR TG_OP = 'UPDATE' THEN
        NEW.NameInsurance := btrim(NEW.NameInsurance);
        NEW.WorkPlaceNO := btrim(NEW.WorkPlaceNO);
    END IF;
    IF TG_OP = 'INSERT' THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        IF (NEW.Company, NEW.CodeInsurance) IS DISTINCT FROM (OLD.Company, OLD.CodeInsurance) THEN
            RAISE EXCEPTION 'کد بیمه قابل تغییر نمی باشد' USING ERRCODE = 'restrict_violation';
        END IF;
        IF (NEW.NameInsurance, NEW.IndexKind) IS NOT DISTINCT FROM (OLD.NameInsurance, OLD.IndexKind) THEN
            RETURN NEW;
        END IF;
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    v_use := dbo.Fun_Fee_InsuranceUse(OLD.Company, OLD.CodeInsurance);
    IF v_use IS NOT NULL THEN
        RAISE EXCEPTION '%', v_use USING ERRCODE = 'restrict_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DefineInsurance_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DefineInsurance_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefineInsurance
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DefineInsurance_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_DefineInsurance_Rules IS
    'Keeps an insurance kind''s code, trims its title and workshop number, and keeps a kind in use from a new title, insurer kind or deletion. Trigger function of Trg_Fee_DefineInsurance_Rules.';
COMMENT ON TRIGGER Trg_Fee_DefineInsurance_Rules ON Tbl_Fee_DefineInsurance IS
    'An insurance kind keeps its code; a used one keeps its title and insurer kind and is not deleted (dbo.Trg_Fee_DefineInsurance_Rules).';
