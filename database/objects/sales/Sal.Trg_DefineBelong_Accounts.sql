-- A factor's accounts (its Moein, the counter-party Moein and the detail-account kind of its lines) are
-- the sales accounting's: a user's role changes them only with right 3134, whatever its rights on the
-- factors, and new accounts are active Moein accounts of the company.
CREATE OR REPLACE FUNCTION Sal.Trg_DefineBelong_Accounts()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_message text;
BEGIN
    IF TG_OP = 'UPDATE' AND (NEW.RefMoein, NEW.DRefMoein, NEW.IndexFormal)
                            IS NOT DISTINCT FROM (OLD.RefMoein, OLD.DRefMoein, OLD.IndexFormal)
       OR TG_OP = 'INSERT' AND NEW.RefMoein IS NULL AND NEW.DRefMoein IS NULL AND coalesce(NEW.IndexFormal, 0) IN (0, 1) THEN
        RETURN NEW;
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3134) THEN
        RAISE EXCEPTION 'permission denied: the accounts of a sale factor need right 3134'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_message := Sal.Fun_MoeinRefusal(NEW.Company, ARRAY[NEW.RefMoein, NEW.DRefMoein],
        CASE WHEN TG_OP = 'UPDATE' THEN ARRAY[OLD.RefMoein, OLD.DRefMoein] END);
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DefineBelong_Accounts() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DefineBelong_Accounts BEFORE INSERT OR UPDATE ON Sal.Tbl_DefineBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DefineBelong_Accounts();

COMMENT ON FUNCTION Sal.Trg_DefineBelong_Accounts IS
    'Asks right 3134 of a user''s role that changes a factor''s accounts, and holds new accounts to active Moein accounts. Trigger function of Trg_DefineBelong_Accounts.';
COMMENT ON TRIGGER Trg_DefineBelong_Accounts ON Sal.Tbl_DefineBelong IS
    'A factor''s accounts change only with right 3134 and name active Moein accounts (Sal.Trg_DefineBelong_Accounts).';
