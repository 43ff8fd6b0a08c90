-- A service group's Base is 1 while it is a leaf (no root and no group's parent), for every writer: a new
-- group is one, its parent stops being one, a parent whose last child goes becomes one again, and a value
-- written by hand gives way to the tree's. The
-- parent's flag is the tree's own bookkeeping, so it is written whatever the writer's right of editing
-- groups.
CREATE OR REPLACE FUNCTION Sal.Trg_GroupService_Base()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_parent integer;
    v_company integer;
    v_switched boolean;
BEGIN
    IF TG_WHEN = 'BEFORE' THEN
        NEW.Base := CASE WHEN NEW.RNChild <> 0 AND (TG_OP = 'INSERT' OR NOT EXISTS (
                              SELECT 1 FROM Sal.Tbl_GroupService c WHERE c.Company = NEW.Company AND c.RNChild = NEW.RecNo))
                         THEN 1 ELSE 0 END;
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        v_parent := NEW.RNChild;
        v_company := NEW.Company;
    ELSE
        v_parent := OLD.RNChild;
        v_company := OLD.Company;
    END IF;
    IF v_parent = 0 THEN
        RETURN NULL;
    END IF;
    v_switched := Main.Fun_RuleSwitchedOff('TableRights.sal.tbl_groupservice');
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupservice', true);
    UPDATE Sal.Tbl_GroupService g
       SET Base = CASE WHEN g.RNChild <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupService c
                                                              WHERE c.Company = g.Company AND c.RNChild = g.RecNo)
                       THEN 1 ELSE 0 END
     WHERE g.Company = v_company AND g.RecNo = v_parent
       AND g.Base IS DISTINCT FROM CASE WHEN g.RNChild <> 0 AND NOT EXISTS (
                                            SELECT 1 FROM Sal.Tbl_GroupService c
                                             WHERE c.Company = g.Company AND c.RNChild = g.RecNo)
                                        THEN 1 ELSE 0 END;
    IF NOT v_switched THEN
        PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupservice', false);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_GroupService_Base() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_GroupService_Base BEFORE INSERT OR UPDATE ON Sal.Tbl_GroupService
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupService_Base();
CREATE OR REPLACE TRIGGER Trg_GroupService_BaseParent AFTER INSERT OR DELETE ON Sal.Tbl_GroupService
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupService_Base();

COMMENT ON FUNCTION Sal.Trg_GroupService_Base IS
    'Keeps the leaf flag Base of the service groups. Trigger function of Trg_GroupService_Base and Trg_GroupService_BaseParent on Sal.Tbl_GroupService.';
COMMENT ON TRIGGER Trg_GroupService_Base ON Sal.Tbl_GroupService IS
    'A service group below the root without children is a leaf (Sal.Trg_GroupService_Base).';
COMMENT ON TRIGGER Trg_GroupService_BaseParent ON Sal.Tbl_GroupService IS
    'A group''s parent stops being a leaf, or becomes one again when its last child goes (Sal.Trg_GroupService_Base).';
