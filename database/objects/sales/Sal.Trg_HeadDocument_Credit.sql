-- Keeps the customers' open balances (Sal.Tbl_CustomerBalance) for every writer of sale document headers:
-- what the document had put in (Sal.Tbl_CustomerBalanceDocument) is taken out and what it puts in now
-- (Sal.Fun_CreditDocumentShares) added, by delta, under the customers' balance locks. A document that
-- becomes confirmed passes its customer's credit first (Sal.SP_RequireCreditCustomer), whoever confirms it:
-- a ceiling that refuses refuses every writer, one that asks lets only a confirmer who answered go on.
CREATE OR REPLACE FUNCTION Sal.Trg_HeadDocument_Credit()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
DECLARE
    v_customer integer;
BEGIN
    IF TG_OP = 'UPDATE'
       AND OLD.Company IS NOT DISTINCT FROM NEW.Company AND OLD.RecNo IS NOT DISTINCT FROM NEW.RecNo
       AND OLD.RefCustomer IS NOT DISTINCT FROM NEW.RefCustomer AND OLD.RefForm IS NOT DISTINCT FROM NEW.RefForm
       AND OLD.IndexStatus IS NOT DISTINCT FROM NEW.IndexStatus AND OLD.SumTot IS NOT DISTINCT FROM NEW.SumTot
       AND OLD.RecieptStatusIndex IS NOT DISTINCT FROM NEW.RecieptStatusIndex THEN
        RETURN NULL;
    END IF;
    -- A document that neither counted nor counts now (only a confirmed or closed one puts anything in, and
    -- what it put in is taken out when it stops counting) leaves the balances and their locks alone, so
    -- temporary documents of one customer are saved side by side.
    IF (TG_OP = 'INSERT' OR coalesce(OLD.IndexStatus, 0) NOT IN (2, 4))
       AND (TG_OP = 'DELETE' OR coalesce(NEW.IndexStatus, 0) NOT IN (2, 4)) THEN
        RETURN NULL;
    END IF;
    -- A document another server confirmed and sent here passed its ceiling there (the replica twin of this
    -- trigger, Trg_Rep_ReceivedCredit, keeps only the balance).
    IF TG_OP <> 'DELETE' AND NEW.IndexStatus = 2
       AND (TG_OP = 'INSERT' OR coalesce(OLD.IndexStatus, 0) NOT IN (2, 4))
       AND current_setting('session_replication_role') <> 'replica' THEN
        PERFORM Sal.SP_RequireCreditCustomer(NEW.Company, NEW.RecNo);
    END IF;
    -- What a document put in was computed with its customer then, which is OLD's.
    FOR v_customer IN SELECT DISTINCT c FROM unnest(ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD.RefCustomer END,
                                                           CASE WHEN TG_OP <> 'DELETE' THEN NEW.RefCustomer END]) c
                       WHERE c IS NOT NULL ORDER BY 1 LOOP
        PERFORM Sal.SP_LockCustomerBalance(CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END,
                                           v_customer);
    END LOOP;
    WITH gone AS (DELETE FROM Sal.Tbl_CustomerBalanceDocument d
                   WHERE TG_OP <> 'INSERT' AND d.RefRecNo = OLD.RecNo AND d.Company + 0 = OLD.Company RETURNING d.*),
         fresh AS (SELECT NEW.Company AS Company, s.* FROM Sal.Fun_CreditDocumentShares(NEW.Company, NEW.RecNo, false) s
                    WHERE TG_OP <> 'DELETE'),
         kept AS (INSERT INTO Sal.Tbl_CustomerBalanceDocument (Company, RefRecNo, RefCustomer, RefValuta, Amount, RialAmount)
                  SELECT f.Company, f.RefRecNo, f.RefCustomer, f.RefValuta, f.Amount, f.RialAmount FROM fresh f),
         delta AS (SELECT g.Company, g.RefCustomer, g.RefValuta, -g.Amount AS Amount, -g.RialAmount AS RialAmount FROM gone g
                   UNION ALL
                   SELECT f.Company, f.RefCustomer, f.RefValuta, f.Amount, f.RialAmount FROM fresh f)
    INSERT INTO Sal.Tbl_CustomerBalance AS b (Company, RefCustomer, RefValuta, Amount, RialAmount)
    SELECT t.Company, t.RefCustomer, t.RefValuta, sum(t.Amount), sum(t.RialAmount)
      FROM delta t GROUP BY t.Company, t.RefCustomer, t.RefValuta
    ON CONFLICT (Company, RefCustomer, RefValuta)
    DO UPDATE SET Amount = b.Amount + EXCLUDED.Amount, RialAmount = b.RialAmount + EXCLUDED.RialAmount;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadDocument_Credit() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadDocument_Credit AFTER INSERT OR DELETE ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_HeadDocument_Credit();
-- An update fires it only when what a balance is computed from changes: the posting's reference, the
-- numbers and the marks other modules write on thousands of headers at once do not.
CREATE OR REPLACE TRIGGER Trg_HeadDocument_CreditUpdate AFTER UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW
    WHEN ((OLD.Company, OLD.RecNo, OLD.RefCustomer, OLD.RefForm, OLD.IndexStatus, OLD.SumTot, OLD.RecieptStatusIndex)
          IS DISTINCT FROM
          (NEW.Company, NEW.RecNo, NEW.RefCustomer, NEW.RefForm, NEW.IndexStatus, NEW.SumTot, NEW.RecieptStatusIndex))
    EXECUTE FUNCTION Sal.Trg_HeadDocument_Credit();

COMMENT ON FUNCTION Sal.Trg_HeadDocument_Credit IS
    'Keeps the customers'' open balances by delta as sale document headers change. Trigger function of Trg_HeadDocument_Credit.';
COMMENT ON TRIGGER Trg_HeadDocument_Credit ON Sal.Tbl_HeadDocument IS
    'Confirmed, unsettled sale invoices and returns change their customer''s kept open balance (Sal.Trg_HeadDocument_Credit).';
COMMENT ON TRIGGER Trg_HeadDocument_CreditUpdate ON Sal.Tbl_HeadDocument IS
    'A header whose customer, form, status, total or settlement changes moves its customer''s kept open balance (Sal.Trg_HeadDocument_Credit).';
