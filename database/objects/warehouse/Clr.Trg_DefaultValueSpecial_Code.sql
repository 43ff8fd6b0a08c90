-- A predefined value's code is a piece of the items' special code: where the group codes the special (its
-- fixed attachment marked ISCoding), the code takes at most the attachment's code length in digits. Rows the
-- installation's role writes (data of earlier installations) are taken as they are.
CREATE OR REPLACE FUNCTION Clr.Trg_DefaultValueSpecial_Code()
RETURNS trigger LANGUAGE plpgsql SET search_path = Clr, Main, pg_temp AS $$
DECLARE
    v_length integer;
BEGIN
    IF coalesce(NEW.CodeSpecial, '') = '' OR Main.Fun_IsInstallationRole() THEN
        RETURN NEW;
    END IF;
    SELECT a.CodeLenght INTO v_length FROM Clr.Tbl_DefineGroupObjectSpec a
     WHERE a.Company = NEW.Company AND a.RNGroup = NEW.RNGroup AND a.RNSpecial = NEW.RNSpecial
       AND a.SpecType = 1 AND a.ISCoding = 1;
    IF v_length IS NOT NULL AND length(NEW.CodeSpecial) > v_length THEN
        RAISE EXCEPTION '%', format('کد ویژگی باید  %s  رقمی باشد', v_length) USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_DefaultValueSpecial_Code
    BEFORE INSERT OR UPDATE OF CodeSpecial, RNGroup, RNSpecial ON Clr.Tbl_DefaultValueSpecial
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_DefaultValueSpecial_Code();

COMMENT ON FUNCTION Clr.Trg_DefaultValueSpecial_Code IS
    'Refuses a predefined value''s code longer than the code length of the group''s coded special. Trigger function of Trg_DefaultValueSpecial_Code.';
COMMENT ON TRIGGER Trg_DefaultValueSpecial_Code ON Clr.Tbl_DefaultValueSpecial IS
    'Keeps a coded special''s value codes within the group''s code length.';
