-- At the commit, for every writer: a contract's quantity of an item, after a change of the items of one of
-- its lines, is not below what its counted sale documents sold of it.
CREATE OR REPLACE FUNCTION Sal.Trg_ObjectTreaty_TreatyQty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    v_treaty integer;
BEGIN
    SELECT d.RefTreaty INTO v_treaty FROM (SELECT * FROM Sal.Tbl_DetailTreaty d
                                                   WHERE d.RecNo = CASE WHEN TG_OP = 'DELETE' THEN OLD.RefRecNo ELSE NEW.RefRecNo END OFFSET 0) d
     WHERE d.Company = v_company;
    IF v_treaty IS NULL THEN
        RETURN NULL;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        PERFORM Sal.SP_RequireTreatyQuantities(v_company, v_treaty, OLD.KindOfService, OLD.RefObject, false);
    END IF;
    IF TG_OP <> 'DELETE' THEN
        PERFORM Sal.SP_RequireTreatyQuantities(v_company, v_treaty, NEW.KindOfService, NEW.RefObject, false);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_ObjectTreaty_TreatyQty() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_ObjectTreaty_TreatyQty ON Sal.Tbl_ObjectTreaty;
CREATE CONSTRAINT TRIGGER Trg_ObjectTreaty_TreatyQty AFTER INSERT OR UPDATE OR DELETE ON Sal.Tbl_ObjectTreaty
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Sal.Trg_ObjectTreaty_TreatyQty();

COMMENT ON FUNCTION Sal.Trg_ObjectTreaty_TreatyQty IS
    'Holds a contract''s quantities above what was sold after its items change. Trigger function of Trg_ObjectTreaty_TreatyQty.';
COMMENT ON TRIGGER Trg_ObjectTreaty_TreatyQty ON Sal.Tbl_ObjectTreaty IS
    'At the commit: a contract''s quantity of an item, amendments included, is not below what was sold of it (Sal.Trg_ObjectTreaty_TreatyQty).';
