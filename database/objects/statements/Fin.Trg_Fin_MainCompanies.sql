-- A subsidiary's rules for every writer: its name, all spaces removed, is no other subsidiary's under any
-- main company; once it has a statement it keeps its name (its month may change) and is not deleted. The
-- name is checked under a lock on it, so of two sessions saving one name at once the later sees the
-- earlier's row and is refused. The statements are looked at whoever may see them.
CREATE OR REPLACE FUNCTION Fin.Trg_Fin_MainCompanies() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
BEGIN
    IF TG_OP <> 'INSERT'
       AND (TG_OP = 'DELETE' OR NEW.CompanyName IS DISTINCT FROM OLD.CompanyName OR NEW.RecNo <> OLD.RecNo)
       AND EXISTS (SELECT 1 FROM Fin.Tbl_Report r WHERE r.RefMainCompany = OLD.RecNo) THEN
        RAISE EXCEPTION 'اين رکورد قابل % نمي باشد.', CASE TG_OP WHEN 'DELETE' THEN 'حذف' ELSE 'ويرايش' END
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    v_name := replace(NEW.CompanyName, ' ', '');
    IF TG_OP = 'INSERT' OR v_name IS DISTINCT FROM replace(OLD.CompanyName, ' ', '') THEN
        PERFORM pg_advisory_xact_lock(hashtext('Fin.Tbl_MainCompanies.CompanyName'), hashtext(v_name));
        IF EXISTS (SELECT 1 FROM Fin.Tbl_MainCompanies m
                    WHERE m.RecNo <> NEW.RecNo AND replace(m.CompanyName, ' ', '') = v_name) THEN
            RAISE EXCEPTION 'نام شرکت تکراري مي باشد' USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Fin.Trg_Fin_MainCompanies() FROM PUBLIC;
COMMENT ON FUNCTION Fin.Trg_Fin_MainCompanies IS
    'Refuses a subsidiary name another subsidiary has (spaces aside), and the rename or delete of a subsidiary with statements. Trigger of Fin.Tbl_MainCompanies.';

DROP TRIGGER IF EXISTS Trg_Fin_MainCompanies ON Fin.Tbl_MainCompanies;
CREATE TRIGGER Trg_Fin_MainCompanies BEFORE INSERT OR UPDATE OR DELETE ON Fin.Tbl_MainCompanies
    FOR EACH ROW EXECUTE FUNCTION Fin.Trg_Fin_MainCompanies();
COMMENT ON TRIGGER Trg_Fin_MainCompanies ON Fin.Tbl_MainCompanies IS 'A subsidiary''s name and statements.';
