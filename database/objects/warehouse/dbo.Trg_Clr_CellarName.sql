-- No two warehouses that hold one inventory kind share a title, spaces ignored, whoever writes: checked when
-- a warehouse takes a kind and when its title changes. The check runs under a lock on the company and the
-- title, so of two sessions saving one title at once the later sees the earlier's rows and is refused.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_CellarName()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_cellar integer;
    v_name text;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_cellarkind' THEN
        v_cellar := NEW.RefCellar;
    ELSE
        v_cellar := NEW.RecNo;
    END IF;
    SELECT replace(NameCellar, ' ', '') INTO v_name FROM Tbl_Clr_DefineCellar
     WHERE Company = NEW.Company AND RecNo = v_cellar;
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Clr_DefineCellar.NameCellar'), hashtext(NEW.Company || ':' || v_name));
    IF EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind mine
                 JOIN Tbl_Clr_CellarKind other ON other.Company = mine.Company AND other.RefKind = mine.RefKind
                                              AND other.RefCellar <> mine.RefCellar
                 JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineCellar c WHERE c.RecNo = other.RefCellar OFFSET 0) c
                     ON c.Company = other.Company
                WHERE mine.Company = NEW.Company AND mine.RefCellar = v_cellar
                  AND replace(c.NameCellar, ' ', '') = v_name) THEN
        RAISE EXCEPTION 'نام انبار تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_CellarKind_Name
    AFTER INSERT OR UPDATE OF RefCellar, RefKind ON Tbl_Clr_CellarKind
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_CellarName();
CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_Name
    AFTER UPDATE OF NameCellar ON Tbl_Clr_DefineCellar
    FOR EACH ROW WHEN (replace(OLD.NameCellar, ' ', '') IS DISTINCT FROM replace(NEW.NameCellar, ' ', ''))
    EXECUTE FUNCTION dbo.Trg_Clr_CellarName();

COMMENT ON FUNCTION dbo.Trg_Clr_CellarName IS
    'Refuses a warehouse title another warehouse of a shared inventory kind has, spaces ignored. Trigger function of Trg_Clr_CellarKind_Name and Trg_Clr_DefineCellar_Name.';
COMMENT ON TRIGGER Trg_Clr_CellarKind_Name ON Tbl_Clr_CellarKind IS
    'Keeps warehouse titles unique within each inventory kind.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_Name ON Tbl_Clr_DefineCellar IS
    'Keeps warehouse titles unique within each inventory kind.';
