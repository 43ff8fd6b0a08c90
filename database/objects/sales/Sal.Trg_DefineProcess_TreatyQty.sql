-- At the commit, for every writer: a process that comes to count other forms against contracts leaves every
-- contract its documents name within its quantities.
CREATE OR REPLACE FUNCTION Sal.Trg_DefineProcess_TreatyQty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_treaty integer;
BEGIN
    IF OLD.RefFormTreaty IS NOT DISTINCT FROM NEW.RefFormTreaty THEN
        RETURN NULL;
    END IF;
    FOR v_treaty IN SELECT DISTINCT h.RefTreaty FROM Sal.Tbl_HeadDocument h
                     WHERE h.Company = NEW.Company AND h.RefProcess = NEW.RecNo AND h.RefTreaty IS NOT NULL
                     ORDER BY 1 LOOP
        PERFORM Sal.SP_RequireTreatyQuantities(NEW.Company, v_treaty, NULL, NULL, true);
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DefineProcess_TreatyQty() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_DefineProcess_TreatyQty ON Sal.Tbl_DefineProcess;
CREATE CONSTRAINT TRIGGER Trg_DefineProcess_TreatyQty AFTER UPDATE ON Sal.Tbl_DefineProcess
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DefineProcess_TreatyQty();

COMMENT ON FUNCTION Sal.Trg_DefineProcess_TreatyQty IS
    'Holds the contracts of a process''s documents within their quantities when the process counts other forms. Trigger function of Trg_DefineProcess_TreatyQty.';
COMMENT ON TRIGGER Trg_DefineProcess_TreatyQty ON Sal.Tbl_DefineProcess IS
    'At the commit: a process that comes to count other forms against contracts leaves their quantities held (Sal.Trg_DefineProcess_TreatyQty).';
