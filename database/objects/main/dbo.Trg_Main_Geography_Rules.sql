-- What the places window keeps, for every writer but the installation's role (whose first look copies the
-- delivered tree and whose steps may rebuild it): the first place is neither changed nor deleted, a place
-- keeps its key, its place above and a delivered place its mark, and a delivered place or one with places
-- under it is not deleted.
CREATE OR REPLACE FUNCTION dbo.Trg_Main_Geography_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF OLD.Parent = 1 OR coalesce(OLD.NoDelete, 0) = 1
           OR EXISTS (SELECT 1 FROM dbo.Tbl_Main_Geography c WHERE c.Company = OLD.Company AND c.Child = OLD.Parent) THEN
            RAISE EXCEPTION 'این رکورد قابل حذف نمیباشد .' USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        RETURN OLD;
    END IF;
    IF OLD.Parent = 1 OR NEW.Parent IS DISTINCT FROM OLD.Parent OR NEW.Company IS DISTINCT FROM OLD.Company
       OR NEW.Child IS DISTINCT FROM OLD.Child OR coalesce(NEW.NoDelete, 0) < coalesce(OLD.NoDelete, 0) THEN
        RAISE EXCEPTION 'اين رکورد قابل اصلاح نمي باشد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_Geography_Rules
    BEFORE UPDATE OR DELETE ON Tbl_Main_Geography
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Main_Geography_Rules();

COMMENT ON FUNCTION dbo.Trg_Main_Geography_Rules IS
    'Trigger function of Trg_Main_Geography_Rules.';
COMMENT ON TRIGGER Trg_Main_Geography_Rules ON Tbl_Main_Geography IS
    'The first place, delivered places and places with places under them are kept; keys and the place above stay.';
