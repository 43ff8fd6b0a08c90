-- Each inventory kind is the root of its item-group tree: a group whose code and title are the kind's. Kept
-- in step in the kind's own transaction: a new kind gets its root, a changed code or title renames it (the
-- old root is never left behind), and a deleted kind takes its root along; a root with sub-groups keeps
-- the kind from being deleted or changed, as do warehouses and items whose codes begin with its code; a
-- root with specials keeps the kind from being deleted (they would be left without their group). The root
-- is the kind's own: the kind's statement answers for its right (its check follows this trigger and refuses
-- the whole statement), so a user holding the kinds' rights but not the groups' (the production planner)
-- still gets, renames and loses the root, and its key.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineCellarKind_Root()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_root integer;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        SELECT g.RecNo INTO v_root FROM Tbl_Clr_DefineGroupObject g
         WHERE g.Company = OLD.Company AND g.RNChild = 0 AND g.CodeGroup = OLD.CodeKind FOR UPDATE;
    END IF;
    -- A kind in use is not changed at all: code, title and the fixed-asset mark stay.
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND (NEW.CodeKind IS DISTINCT FROM OLD.CodeKind
                                               OR NEW.NameKind IS DISTINCT FROM OLD.NameKind
                                               OR NEW.IsAsset IS DISTINCT FROM OLD.IsAsset)) THEN
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                    WHERE c.Company = OLD.Company AND left(c.CodeCellar, length(OLD.CodeKind)) = OLD.CodeKind) THEN
            RAISE EXCEPTION 'انبار با نوع انتخابی تعریف شده است.' USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o
                    WHERE o.Company = OLD.Company AND left(o.CodeObject, length(OLD.CodeKind)) = OLD.CodeKind) THEN
            RAISE EXCEPTION 'کالایی با نوع انتخابی تعریف شده است.' USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = OLD.Company AND g.RNChild = v_root) THEN
            RAISE EXCEPTION 'برای نوع انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec s WHERE s.Company = OLD.Company AND s.RNGroup = v_root) THEN
            RAISE EXCEPTION '%', 'برای گروه "' || OLD.NameKind || '" ویژگی تعریف شده است!'
                USING ERRCODE = 'foreign_key_violation';
        END IF;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definegroupobject', true);
        DELETE FROM Tbl_Clr_DefineGroupObject WHERE Company = OLD.Company AND RecNo = v_root;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definegroupobject', false);
        RETURN NULL;
    END IF;
    IF v_root IS NULL THEN
        SELECT g.RecNo INTO v_root FROM Tbl_Clr_DefineGroupObject g
         WHERE g.Company = NEW.Company AND g.RNChild = 0 AND g.CodeGroup = NEW.CodeKind FOR UPDATE;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definegroupobject', true);
    IF v_root IS NULL THEN
        v_root := Main.Fun_TakeKeys(NEW.Company, 'dbo', 'Tbl_Clr_DefineGroupObject', 1);
        INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)
        VALUES (v_root, NEW.Company, 0, NEW.CodeKind, NEW.NameKind, '{' || v_root || '}');
    ELSE
        UPDATE Tbl_Clr_DefineGroupObject SET CodeGroup = NEW.CodeKind, NameGroup = NEW.NameKind
         WHERE Company = NEW.Company AND RecNo = v_root
           AND (CodeGroup IS DISTINCT FROM NEW.CodeKind OR NameGroup IS DISTINCT FROM NEW.NameKind);
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definegroupobject', false);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellarKind_Root
    AFTER INSERT OR UPDATE OF CodeKind, NameKind, IsAsset OR DELETE ON Tbl_Clr_DefineCellarKind
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineCellarKind_Root();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineCellarKind_Root IS
    'Keeps the root group of each inventory kind in step with the kind, in the same transaction. Trigger function of Trg_Clr_DefineCellarKind_Root.';
COMMENT ON TRIGGER Trg_Clr_DefineCellarKind_Root ON Tbl_Clr_DefineCellarKind IS
    'Keeps the kind''s root group in step.';
