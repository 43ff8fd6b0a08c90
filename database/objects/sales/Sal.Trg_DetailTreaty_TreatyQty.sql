-- At the commit, for every writer: a line made inactive, or turned from increasing to decreasing, leaves
-- its contract's quantities not below what the counted sale documents sold.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailTreaty_TreatyQty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (OLD.IsActive, OLD.IndexKind) IS DISTINCT FROM (NEW.IsActive, NEW.IndexKind) THEN
        PERFORM Sal.SP_RequireTreatyQuantities(NEW.Company, NEW.RefTreaty, NULL, NULL, false);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailTreaty_TreatyQty() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_DetailTreaty_TreatyQty ON Sal.Tbl_DetailTreaty;
CREATE CONSTRAINT TRIGGER Trg_DetailTreaty_TreatyQty AFTER UPDATE ON Sal.Tbl_DetailTreaty
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailTreaty_TreatyQty();

COMMENT ON FUNCTION Sal.Trg_DetailTreaty_TreatyQty IS
    'Holds a contract''s quantities above what was sold after a line''s kind or state changes. Trigger function of Trg_DetailTreaty_TreatyQty.';
COMMENT ON TRIGGER Trg_DetailTreaty_TreatyQty ON Sal.Tbl_DetailTreaty IS
    'At the commit: a line''s kind or state leaves the contract''s quantities not below what was sold (Sal.Trg_DetailTreaty_TreatyQty).';
