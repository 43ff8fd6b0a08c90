-- On a receiving server the kept figures of received sale documents are kept here, from the rows
-- themselves: the reserved stock of their rows and their customers' open balances, whose tables are never
-- published (each server keeps its own). The engine applies changes row by row and fires only the triggers
-- enabled for it (ENABLE REPLICA), so the sales' own triggers (Sal.Trg_DetailDocument_Reserve, a statement
-- trigger, and Sal.Trg_HeadDocument_Reserve, Sal.Trg_HeadDocument_Credit) have these twins, which fire
-- only while changes are applied. A row's reserve is read again whole (Sal.SP_KeepReservedStock), so rows
-- and headers may arrive in either order; the credit ceiling is not asked again: the sending server did.
CREATE OR REPLACE FUNCTION Rep.Trg_Sal_ReceivedRows()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Rep.ReceivedReserve'),
                                  CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END);
    IF TG_OP <> 'INSERT' THEN
        PERFORM Sal.SP_KeepReservedStock(OLD.Company, ARRAY[OLD.DRecNo]);
    END IF;
    IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR (NEW.Company, NEW.DRecNo) IS DISTINCT FROM (OLD.Company, OLD.DRecNo)) THEN
        PERFORM Sal.SP_KeepReservedStock(NEW.Company, ARRAY[NEW.DRecNo]);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Sal_ReceivedRows() FROM PUBLIC;

-- A header's rows read again when it comes (its rows may have come first: the first copy copies headers and
-- rows side by side, one waiting for the other by the lock above) or changes what their reserve reads.
CREATE OR REPLACE FUNCTION Rep.Trg_Sal_ReceivedHeads()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Rep.ReceivedReserve'), NEW.Company);
    PERFORM Sal.SP_KeepReservedStock(NEW.Company, ARRAY(SELECT d.DRecNo FROM Sal.Tbl_DetailDocument d
                                                         WHERE d.Company = NEW.Company AND d.RefRecNo = NEW.RecNo
                                                         ORDER BY d.DRecNo));
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Sal_ReceivedHeads() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedReserve AFTER INSERT OR DELETE ON Sal.Tbl_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Sal_ReceivedRows();
ALTER TABLE Sal.Tbl_DetailDocument ENABLE REPLICA TRIGGER Trg_Rep_ReceivedReserve;
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedReserveUpdate AFTER UPDATE ON Sal.Tbl_DetailDocument
    FOR EACH ROW
    WHEN ((OLD.Company, OLD.DRecNo, OLD.RefRecNo, OLD.RNObject, OLD.KindOfService, OLD.RNCellar, OLD.PriQty, OLD.DIndexStatus)
          IS DISTINCT FROM
          (NEW.Company, NEW.DRecNo, NEW.RefRecNo, NEW.RNObject, NEW.KindOfService, NEW.RNCellar, NEW.PriQty, NEW.DIndexStatus))
    EXECUTE FUNCTION Rep.Trg_Sal_ReceivedRows();
ALTER TABLE Sal.Tbl_DetailDocument ENABLE REPLICA TRIGGER Trg_Rep_ReceivedReserveUpdate;
-- The credit trigger takes everything from the row: its twin is the same function.
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedReserve AFTER INSERT ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Sal_ReceivedHeads();
ALTER TABLE Sal.Tbl_HeadDocument ENABLE REPLICA TRIGGER Trg_Rep_ReceivedReserve;
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedReserveUpdate AFTER UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW WHEN ((OLD.Reserve, OLD.RefForm, OLD.RefProcess, OLD.IndexDocument)
                       IS DISTINCT FROM (NEW.Reserve, NEW.RefForm, NEW.RefProcess, NEW.IndexDocument))
    EXECUTE FUNCTION Rep.Trg_Sal_ReceivedHeads();
ALTER TABLE Sal.Tbl_HeadDocument ENABLE REPLICA TRIGGER Trg_Rep_ReceivedReserveUpdate;
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedCredit AFTER INSERT OR DELETE ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_HeadDocument_Credit();
ALTER TABLE Sal.Tbl_HeadDocument ENABLE REPLICA TRIGGER Trg_Rep_ReceivedCredit;
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedCreditUpdate AFTER UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW
    WHEN ((OLD.Company, OLD.RecNo, OLD.RefCustomer, OLD.RefForm, OLD.IndexStatus, OLD.SumTot, OLD.RecieptStatusIndex)
          IS DISTINCT FROM
          (NEW.Company, NEW.RecNo, NEW.RefCustomer, NEW.RefForm, NEW.IndexStatus, NEW.SumTot, NEW.RecieptStatusIndex))
    EXECUTE FUNCTION Sal.Trg_HeadDocument_Credit();
ALTER TABLE Sal.Tbl_HeadDocument ENABLE REPLICA TRIGGER Trg_Rep_ReceivedCreditUpdate;

COMMENT ON FUNCTION Rep.Trg_Sal_ReceivedRows IS
    'Keeps the reserved stock of sale rows a receiving server applies. Trigger of Sal.Tbl_DetailDocument, fired only by the replication apply.';
COMMENT ON TRIGGER Trg_Rep_ReceivedReserve ON Sal.Tbl_DetailDocument IS
    'Reserve of received sale rows, fired only while replication applies changes (Rep.Trg_Sal_ReceivedRows).';
COMMENT ON TRIGGER Trg_Rep_ReceivedReserveUpdate ON Sal.Tbl_DetailDocument IS
    'Reserve of received sale rows changed in what it reads, fired only while replication applies changes (Rep.Trg_Sal_ReceivedRows).';
COMMENT ON FUNCTION Rep.Trg_Sal_ReceivedHeads IS
    'Keeps the reserved stock of the rows of sale headers a receiving server applies. Trigger of Sal.Tbl_HeadDocument, fired only by the replication apply.';
COMMENT ON TRIGGER Trg_Rep_ReceivedReserve ON Sal.Tbl_HeadDocument IS
    'Reserve of the rows of a received header, fired only while replication applies changes (Rep.Trg_Sal_ReceivedHeads).';
COMMENT ON TRIGGER Trg_Rep_ReceivedReserveUpdate ON Sal.Tbl_HeadDocument IS
    'Reserve of the rows of a received header changed in what it reads, fired only while replication applies changes (Rep.Trg_Sal_ReceivedHeads).';
COMMENT ON TRIGGER Trg_Rep_ReceivedCredit ON Sal.Tbl_HeadDocument IS
    'Open balance of a received header''s customer, fired only while replication applies changes (Sal.Trg_HeadDocument_Credit).';
COMMENT ON TRIGGER Trg_Rep_ReceivedCreditUpdate ON Sal.Tbl_HeadDocument IS
    'Open balance of a received header''s customer, fired only while replication applies changes (Sal.Trg_HeadDocument_Credit).';
