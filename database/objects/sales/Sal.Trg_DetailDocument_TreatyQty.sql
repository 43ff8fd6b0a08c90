-- At the commit, for every writer: a sale row that adds to what a contract sold (a new row, or another
-- item or quantity) is held within the contract's quantities of its item, under the contract's lock.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailDocument_TreatyQty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NEW.RNObject IS NULL
       OR TG_OP = 'UPDATE' AND (OLD.RefRecNo, OLD.KindOfService, OLD.RNObject, OLD.PriQty)
                               IS NOT DISTINCT FROM (NEW.RefRecNo, NEW.KindOfService, NEW.RNObject, NEW.PriQty) THEN
        RETURN NULL;
    END IF;
    -- A document under no contract, as most are, is passed here: the guard's call would cost each new row
    -- more than this read.
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_HeadDocument h WHERE h.RecNo = NEW.RefRecNo OFFSET 0) h
                    WHERE h.Company = NEW.Company AND h.RefTreaty IS NOT NULL) THEN
        RETURN NULL;
    END IF;
    PERFORM Sal.SP_CheckTreatyDocument(NEW.Company, NEW.RefRecNo, coalesce(NEW.KindOfService, 1), NEW.RNObject);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailDocument_TreatyQty() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_DetailDocument_TreatyQty ON Sal.Tbl_DetailDocument;
CREATE CONSTRAINT TRIGGER Trg_DetailDocument_TreatyQty AFTER INSERT OR UPDATE ON Sal.Tbl_DetailDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailDocument_TreatyQty();

COMMENT ON FUNCTION Sal.Trg_DetailDocument_TreatyQty IS
    'Holds sale rows within their document''s contract quantities. Trigger function of Trg_DetailDocument_TreatyQty.';
COMMENT ON TRIGGER Trg_DetailDocument_TreatyQty ON Sal.Tbl_DetailDocument IS
    'At the commit: what a contract''s counted documents sold of an item stays within the contract''s quantity (Sal.Trg_DetailDocument_TreatyQty).';
