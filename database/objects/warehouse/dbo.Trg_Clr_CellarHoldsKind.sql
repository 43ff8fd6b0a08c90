-- A warehouse a user's role makes or keeps holds at least one inventory kind, checked at the commit (the
-- warehouse window saves the row first and its kinds after it, in one transaction). A warehouse received
-- from the head office may come without kinds, and rows the installation's role writes are taken as they
-- are.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_CellarHoldsKind()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_cellar integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NULL;
    END IF;
    IF TG_TABLE_NAME = 'tbl_clr_definecellar' THEN
        v_company := NEW.Company;
        v_cellar := NEW.RecNo;
    ELSE
        v_company := OLD.Company;
        v_cellar := OLD.RefCellar;
    END IF;
    IF EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineCellar c WHERE c.RecNo = v_cellar OFFSET 0) c
                WHERE c.Company = v_company AND c.RefMaster IS NULL)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind k WHERE k.Company = v_company AND k.RefCellar = v_cellar) THEN
        RAISE EXCEPTION 'نوع موجودی نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS Trg_Clr_DefineCellar_HoldsKind ON Tbl_Clr_DefineCellar;
CREATE CONSTRAINT TRIGGER Trg_Clr_DefineCellar_HoldsKind AFTER INSERT ON Tbl_Clr_DefineCellar
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_CellarHoldsKind();
DROP TRIGGER IF EXISTS Trg_Clr_CellarKind_HoldsKind ON Tbl_Clr_CellarKind;
CREATE CONSTRAINT TRIGGER Trg_Clr_CellarKind_HoldsKind AFTER DELETE OR UPDATE OF Company, RefCellar ON Tbl_Clr_CellarKind
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_CellarHoldsKind();

COMMENT ON FUNCTION dbo.Trg_Clr_CellarHoldsKind IS
    'Refuses at the commit a user''s warehouse, not received, that holds no inventory kind. Trigger function of Trg_Clr_DefineCellar_HoldsKind and Trg_Clr_CellarKind_HoldsKind.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_HoldsKind ON Tbl_Clr_DefineCellar IS
    'A new warehouse holds an inventory kind by the commit.';
COMMENT ON TRIGGER Trg_Clr_CellarKind_HoldsKind ON Tbl_Clr_CellarKind IS
    'A warehouse keeps an inventory kind when its kinds change.';
