-- At the commit, for every writer: a sale document that came to count against a contract in another way
-- (another contract, form or process, or back from void) is held within the contract's quantities.
CREATE OR REPLACE FUNCTION Sal.Trg_HeadDocument_TreatyQty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NEW.RefTreaty IS NOT NULL
       AND (OLD.RefTreaty, OLD.RefForm, OLD.RefProcess, coalesce(OLD.IndexStatus, 0) = 3)
           IS DISTINCT FROM (NEW.RefTreaty, NEW.RefForm, NEW.RefProcess, coalesce(NEW.IndexStatus, 0) = 3) THEN
        PERFORM Sal.SP_CheckTreatyDocument(NEW.Company, NEW.RecNo);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadDocument_TreatyQty() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_HeadDocument_TreatyQty ON Sal.Tbl_HeadDocument;
CREATE CONSTRAINT TRIGGER Trg_HeadDocument_TreatyQty AFTER UPDATE ON Sal.Tbl_HeadDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW
    -- The function's own test, so that an update that does not move a document against a contract queues
    -- nothing for the commit.
    WHEN (NEW.RefTreaty IS NOT NULL
          AND (OLD.RefTreaty, OLD.RefForm, OLD.RefProcess, coalesce(OLD.IndexStatus, 0) = 3)
              IS DISTINCT FROM (NEW.RefTreaty, NEW.RefForm, NEW.RefProcess, coalesce(NEW.IndexStatus, 0) = 3))
    EXECUTE FUNCTION Sal.Trg_HeadDocument_TreatyQty();

COMMENT ON FUNCTION Sal.Trg_HeadDocument_TreatyQty IS
    'Holds a sale document that comes to count against a contract within its quantities. Trigger function of Trg_HeadDocument_TreatyQty.';
COMMENT ON TRIGGER Trg_HeadDocument_TreatyQty ON Sal.Tbl_HeadDocument IS
    'At the commit: a document that comes to count against a contract stays within the contract''s quantities (Sal.Trg_HeadDocument_TreatyQty).';
