-- The contract a sale document names, for every writer: an active contract of the document's company with
-- at least one line, whose counterparty is the document's customer and, when the document names a project,
-- made for that project; locked FOR KEY SHARE for the rest of the transaction. The header keeps the
-- contract's number, whatever a writer sends. Checked when the document takes its contract, customer or
-- project, not when an unchanged document is saved again.
CREATE OR REPLACE FUNCTION Sal.Trg_HeadDocument_Treaty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_no text;
BEGIN
    IF NEW.RefTreaty IS NULL THEN
        IF TG_OP = 'INSERT' OR OLD.RefTreaty IS NOT NULL THEN
            NEW.TreatyNo := NULL;
        END IF;
        RETURN NEW;
    END IF;
    -- The number is the contract's: a writer does not put another beside it.
    IF TG_OP = 'UPDATE' AND (OLD.RefTreaty, OLD.RefCustomer, OLD.RefProject, OLD.Company)
                            IS NOT DISTINCT FROM (NEW.RefTreaty, NEW.RefCustomer, NEW.RefProject, NEW.Company) THEN
        NEW.TreatyNo := OLD.TreatyNo;
        RETURN NEW;
    END IF;
    SELECT t.TreatyNo INTO v_no
      FROM Sal.Tbl_DefineTreaty t
      JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineCustomer c WHERE c.RecNo = NEW.RefCustomer OFFSET 0) c
          ON c.Company = t.Company
     WHERE t.RecNo = NEW.RefTreaty AND t.Company + 0 = NEW.Company AND t.IsActive = 1
       AND c.RefFormal = coalesce(t.RNPersona, t.RNCompany)
       AND (NEW.RefProject IS NULL OR t.RefProject = NEW.RefProject)
       AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailTreaty d WHERE d.Company = t.Company AND d.RefTreaty = t.RecNo)
       FOR KEY SHARE OF t;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('قرارداد انتخابی برای این مشتری معتبر نمی باشد.', 0, 'RefTreaty');
    END IF;
    NEW.TreatyNo := v_no;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadDocument_Treaty() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadDocument_Treaty BEFORE INSERT ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_HeadDocument_Treaty();
-- An update fires it only when the contract, its number, the customer, the project or the company changes:
-- otherwise the function leaves the row as it is.
CREATE OR REPLACE TRIGGER Trg_HeadDocument_TreatyUpdate BEFORE UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW
    WHEN ((OLD.RefTreaty, OLD.TreatyNo, OLD.RefCustomer, OLD.RefProject, OLD.Company)
          IS DISTINCT FROM (NEW.RefTreaty, NEW.TreatyNo, NEW.RefCustomer, NEW.RefProject, NEW.Company))
    EXECUTE FUNCTION Sal.Trg_HeadDocument_Treaty();

COMMENT ON FUNCTION Sal.Trg_HeadDocument_Treaty IS
    'Holds a sale document''s contract to an active contract of its customer with lines. Trigger function of Trg_HeadDocument_Treaty.';
COMMENT ON TRIGGER Trg_HeadDocument_Treaty ON Sal.Tbl_HeadDocument IS
    'A sale document names only an active contract, with lines, of its own customer and project (Sal.Trg_HeadDocument_Treaty).';
COMMENT ON TRIGGER Trg_HeadDocument_TreatyUpdate ON Sal.Tbl_HeadDocument IS
    'A sale document that takes another contract, customer or project names only an active contract, with lines, of them, and keeps the contract''s number (Sal.Trg_HeadDocument_Treaty).';
