-- On a receiving server the ledger's kept balances of received vouchers are kept here, from the rows
-- themselves: the balance tables are never published (each server keeps its own figure, of its own vouchers
-- and the received ones). The engine applies changes row by row and fires no statement trigger, so the
-- balances' statement triggers (Acc.Trg_Acc_KeptBalances, dbo.Trg_Acc_HeadDocumentInserted) have these row
-- triggers as their counterparts, which fire only while changes are applied (ENABLE REPLICA): the
-- streams, the first copy, the offline batches and the comparison's mending. A line counts while its
-- header is there: a header brings in the lines already there and takes them out when it goes, so lines
-- and headers may arrive in either order. The first copy copies headers and lines side by side in two
-- transactions that see nothing of each other; one lock per company (taken only by these triggers) makes
-- the second wait for the first's commit. No rule is checked: the sending server checked its vouchers.
CREATE OR REPLACE FUNCTION Rep.SP_Acc_BookReceivedLines(p_sign integer, p_head Tbl_Acc_HeadDocumentAccounting,
                                                        p_lines Tbl_Acc_DetailDocumentAccounting[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Acc.SP_Acc_AppendBalanceDeltas(ARRAY(
        SELECT ROW(p_sign, p_head.Company, coalesce(p_head.FiscalYear, ''), coalesce(left(p_head.DocumentDate, 7), ''),
               coalesce(d.RNMoein, 0), coalesce(nullif(d.DRNArm, 0), nullif(p_head.RNArm, 0), 0),
               coalesce(p_head.CodeDocumentSpecies, 0), p_head.DocumentStateNo, d.Debtor, d.Creditor, d.VDebtor,
               d.VCreditor, d.RNOther, d.RNPersona, d.RNCompany, d.RNCostcenter, d.RNProject, d.RNCredibility,
               d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer,
               coalesce(p_head.SystemDocument, 0))::Acc.Typ_BalanceLine
          FROM unnest(p_lines) d
         WHERE d.Company = p_head.Company AND d.RefRecNo = p_head.RecNo));
END $$;
REVOKE ALL ON FUNCTION Rep.SP_Acc_BookReceivedLines(integer, Tbl_Acc_HeadDocumentAccounting,
                                                    Tbl_Acc_DetailDocumentAccounting[]) FROM PUBLIC;

CREATE OR REPLACE FUNCTION Rep.Trg_Acc_ReceivedLines()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head Tbl_Acc_HeadDocumentAccounting;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Rep.ReceivedBalances'),
                                  CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END);
    IF TG_OP <> 'INSERT' THEN
        SELECT * INTO v_head FROM (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h
                                           WHERE h.RecNo = OLD.RefRecNo OFFSET 0) h
         WHERE h.Company = OLD.Company;
        IF FOUND THEN
            PERFORM Rep.SP_Acc_BookReceivedLines(-1, v_head, ARRAY[OLD]);
        END IF;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        SELECT * INTO v_head FROM (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h
                                           WHERE h.RecNo = NEW.RefRecNo OFFSET 0) h
         WHERE h.Company = NEW.Company;
        IF FOUND THEN
            PERFORM Rep.SP_Acc_BookReceivedLines(1, v_head, ARRAY[NEW]);
        END IF;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Acc_ReceivedLines() FROM PUBLIC;

-- A header's insert, delete, or an update of what the balances are kept by, books its lines again.
CREATE OR REPLACE FUNCTION Rep.Trg_Acc_ReceivedHeads()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Rep.ReceivedBalances'),
                                  CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END);
    IF TG_OP <> 'INSERT' THEN
        PERFORM Rep.SP_Acc_BookReceivedLines(-1, OLD, ARRAY(
            SELECT d FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = OLD.Company AND d.RefRecNo = OLD.RecNo));
    END IF;
    IF TG_OP <> 'DELETE' THEN
        PERFORM Rep.SP_Acc_BookReceivedLines(1, NEW, ARRAY(
            SELECT d FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = NEW.Company AND d.RefRecNo = NEW.RecNo));
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Acc_ReceivedHeads() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedBalances AFTER INSERT OR UPDATE OR DELETE ON Tbl_Acc_DetailDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Acc_ReceivedLines();
ALTER TABLE Tbl_Acc_DetailDocumentAccounting ENABLE REPLICA TRIGGER Trg_Rep_ReceivedBalances;
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedBalances AFTER INSERT OR DELETE ON Tbl_Acc_HeadDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Acc_ReceivedHeads();
ALTER TABLE Tbl_Acc_HeadDocumentAccounting ENABLE REPLICA TRIGGER Trg_Rep_ReceivedBalances;
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedBalancesMoved AFTER UPDATE ON Tbl_Acc_HeadDocumentAccounting
    FOR EACH ROW
    WHEN ((OLD.Company, OLD.RecNo, OLD.FiscalYear, left(OLD.DocumentDate, 7), OLD.RNArm, OLD.CodeDocumentSpecies,
           OLD.DocumentStateNo, OLD.SystemDocument)
          IS DISTINCT FROM
          (NEW.Company, NEW.RecNo, NEW.FiscalYear, left(NEW.DocumentDate, 7), NEW.RNArm, NEW.CodeDocumentSpecies,
           NEW.DocumentStateNo, NEW.SystemDocument))
    EXECUTE FUNCTION Rep.Trg_Acc_ReceivedHeads();
ALTER TABLE Tbl_Acc_HeadDocumentAccounting ENABLE REPLICA TRIGGER Trg_Rep_ReceivedBalancesMoved;

COMMENT ON FUNCTION Rep.SP_Acc_BookReceivedLines IS
    'Adds (1) or takes out (-1) received voucher lines under their header to the kept balances. Called by the received-balances triggers.';
COMMENT ON FUNCTION Rep.Trg_Acc_ReceivedLines IS
    'Keeps the balances of voucher lines a receiving server applies. Trigger of Tbl_Acc_DetailDocumentAccounting, fired only by the replication apply.';
COMMENT ON FUNCTION Rep.Trg_Acc_ReceivedHeads IS
    'Books the lines of voucher headers a receiving server applies again. Trigger of Tbl_Acc_HeadDocumentAccounting, fired only by the replication apply.';
COMMENT ON TRIGGER Trg_Rep_ReceivedBalances ON Tbl_Acc_DetailDocumentAccounting IS
    'Balances of received voucher lines, fired only while replication applies changes (Rep.Trg_Acc_ReceivedLines).';
COMMENT ON TRIGGER Trg_Rep_ReceivedBalances ON Tbl_Acc_HeadDocumentAccounting IS
    'Balances of the lines of received voucher headers, fired only while replication applies changes (Rep.Trg_Acc_ReceivedHeads).';
COMMENT ON TRIGGER Trg_Rep_ReceivedBalancesMoved ON Tbl_Acc_HeadDocumentAccounting IS
    'Moves the balances of a received voucher whose year, month, branch, species, state or system mark changed (Rep.Trg_Acc_ReceivedHeads).';
