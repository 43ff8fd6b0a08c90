-- At the commit (or at once, for a save that asks its checks immediate): each contract check that sale rows
-- left (Sal.Trg_DetailDocument_TreatyQty) holds the document's item within the contract's quantities, under
-- the contract's lock, and is then removed.
CREATE OR REPLACE FUNCTION Sal.Trg_TreatyCheckDue_Check()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Sal.SP_CheckTreatyDocument(NEW.Company, NEW.RefRecNo, NEW.KindOfService, NEW.RNObject);
    DELETE FROM Sal.Tbl_TreatyCheckDue c
     WHERE c.TransactionId = NEW.TransactionId AND c.Company = NEW.Company AND c.RefRecNo = NEW.RefRecNo
       AND c.KindOfService = NEW.KindOfService AND c.RNObject = NEW.RNObject;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_TreatyCheckDue_Check() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_TreatyCheckDue_Check ON Sal.Tbl_TreatyCheckDue;
CREATE CONSTRAINT TRIGGER Trg_TreatyCheckDue_Check AFTER INSERT ON Sal.Tbl_TreatyCheckDue
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Sal.Trg_TreatyCheckDue_Check();

COMMENT ON FUNCTION Sal.Trg_TreatyCheckDue_Check IS
    'Runs a contract check sale rows left for the commit, and removes it. Trigger function of Trg_TreatyCheckDue_Check.';
COMMENT ON TRIGGER Trg_TreatyCheckDue_Check ON Sal.Tbl_TreatyCheckDue IS
    'At the commit: what a contract''s counted documents sold of an item stays within the contract''s quantity (Sal.Trg_TreatyCheckDue_Check).';
