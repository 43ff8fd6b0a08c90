-- Each warehouse is the root of its physical-place tree: a place whose code and title are the warehouse's.
-- Kept in step in the warehouse's own transaction; the places go with a deleted warehouse (its foreign key).
-- The code of a warehouse whose places have children stays, since their codes begin with it. The root's key
-- is taken for whoever wrote the warehouse (a purchase invoice's save makes the services warehouse for a
-- buyer who may not define places).
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineCellar_Root()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_root integer;
BEGIN
    SELECT p.RecNo INTO v_root FROM Tbl_Clr_PhysicalPlace p
     WHERE p.Company = NEW.Company AND p.RNCellar = NEW.RecNo AND p.RNChild = 0 FOR UPDATE;
    IF v_root IS NULL THEN
        v_root := Main.Fun_TakeKeys(NEW.Company, 'dbo', 'Tbl_Clr_PhysicalPlace', 1);
        INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, NamePhysical, Router)
        VALUES (v_root, NEW.Company, 0, NEW.RecNo, NEW.CodeCellar, NEW.NameCellar, '{' || v_root || '}');
        RETURN NULL;
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.CodeCellar IS DISTINCT FROM OLD.CodeCellar
       AND EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace p WHERE p.Company = NEW.Company AND p.RNChild = v_root) THEN
        RAISE EXCEPTION 'برای انبار انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    UPDATE Tbl_Clr_PhysicalPlace SET CodePhysical = NEW.CodeCellar, NamePhysical = NEW.NameCellar
     WHERE Company = NEW.Company AND RecNo = v_root
       AND (CodePhysical IS DISTINCT FROM NEW.CodeCellar OR NamePhysical IS DISTINCT FROM NEW.NameCellar);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_Root
    AFTER INSERT OR UPDATE OF CodeCellar, NameCellar ON Tbl_Clr_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineCellar_Root();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineCellar_Root IS
    'Keeps the root physical place of each warehouse in step with the warehouse, in the same transaction. Trigger function of Trg_Clr_DefineCellar_Root.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_Root ON Tbl_Clr_DefineCellar IS
    'Keeps the warehouse''s root physical place in step.';
