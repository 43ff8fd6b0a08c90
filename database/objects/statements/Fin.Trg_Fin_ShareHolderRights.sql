-- One table holds the main companies and the other shareholder companies, each kept under its own rights:
-- a main company's new, edit and delete 5002-5004, another shareholder company's 5050-5052. A company
-- moved from one kind to the other needs the edit right of both.
CREATE OR REPLACE FUNCTION Fin.Trg_Fin_ShareHolderRights() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rights integer[];
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    IF TG_OP = 'INSERT' THEN
        v_rights := ARRAY[CASE WHEN NEW.isParentCompany = 1 THEN 5002 ELSE 5050 END];
    ELSIF TG_OP = 'UPDATE' THEN
        v_rights := ARRAY[CASE WHEN OLD.isParentCompany = 1 THEN 5003 ELSE 5051 END,
                          CASE WHEN NEW.isParentCompany = 1 THEN 5003 ELSE 5051 END];
    ELSE
        v_rights := ARRAY[CASE WHEN OLD.isParentCompany = 1 THEN 5004 ELSE 5052 END];
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_rights) r WHERE NOT Main.Fun_HasRight(r)) THEN
        RAISE EXCEPTION 'permission denied: % on fin.tbl_shareholdercompanies', TG_OP
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN coalesce(NEW, OLD);
END $$;
REVOKE ALL ON FUNCTION Fin.Trg_Fin_ShareHolderRights() FROM PUBLIC;
COMMENT ON FUNCTION Fin.Trg_Fin_ShareHolderRights IS
    'The rights of a main company''s or another shareholder company''s change. Trigger of Fin.Tbl_ShareHolderCompanies.';

DROP TRIGGER IF EXISTS Trg_Fin_ShareHolderRights ON Fin.Tbl_ShareHolderCompanies;
CREATE TRIGGER Trg_Fin_ShareHolderRights BEFORE INSERT OR UPDATE OR DELETE ON Fin.Tbl_ShareHolderCompanies
    FOR EACH ROW EXECUTE FUNCTION Fin.Trg_Fin_ShareHolderRights();
COMMENT ON TRIGGER Trg_Fin_ShareHolderRights ON Fin.Tbl_ShareHolderCompanies IS
    'Main companies and other shareholder companies under their own rights.';
