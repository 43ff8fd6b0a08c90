-- A sale document settled as it was issued (a row of Sal.Tbl_InvoiceSettlement) is held for every writer, the
-- installation role's direct statements too, until the treasury takes its document back: the header keeps
-- its party, kind, form, process, year and amounts and is not deleted; its rows keep item, unit, quantities,
-- price and currency and none is added or deleted; its factor rows do not change. Its status steps, numbers,
-- marks, descriptions and the like stay free. The take-back itself ('Sal.InvoiceSettlement') passes.
CREATE OR REPLACE FUNCTION Sal.Trg_InvoiceSettlement_Held()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_head constant text[] := ARRAY['company', 'recno', 'refcustomer', 'indexdocument', 'refform', 'refprocess',
                                    'fiscalyear', 'sumamount', 'sumadd', 'sumdeduct', 'sumtot', 'preamount',
                                    'precent', 'preamounttot', 'ispretot'];
    v_row constant text[] := ARRAY['company', 'refrecno', 'drecno', 'kindofservice', 'rnobject', 'rnscruple',
                                   'each', 'equal', 'qty', 'priqty', 'forqty', 'rate', 'rnvaluta', 'currate',
                                   'curequalrate', 'isgift'];
    v_old jsonb;
    v_new jsonb;
    v_doc integer;
    v_other integer;
    v_company integer;
    v_cols text[] := CASE TG_TABLE_NAME WHEN 'tbl_headdocument' THEN v_head ELSE v_row END;
BEGIN
    -- New rows and factor rows, and deleted factor rows, once a statement: one look-up a document, not a
    -- row, for a whole save.
    IF TG_LEVEL = 'STATEMENT' THEN
        SELECT n.RefRecNo INTO v_doc FROM (SELECT DISTINCT n.Company, n.RefRecNo FROM sal_held_rows n) n
          JOIN LATERAL (SELECT * FROM Sal.Tbl_InvoiceSettlement s WHERE s.RefSalDoc = n.RefRecNo OFFSET 0) s
              ON s.Company = n.Company
         ORDER BY n.Company, n.RefRecNo LIMIT 1;
        IF NOT FOUND OR Main.Fun_RuleSwitchedOff('Sal.InvoiceSettlement') THEN
            RETURN NULL;
        END IF;
        RAISE EXCEPTION '%', 'فاکتور در زمان صدور تسویه شده و تا حذف سند خزانه داری آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', v_doc);
    END IF;
    -- The document's settlement is looked up first, by its key: a row of a document not settled (nearly
    -- every one) passes without its row being copied.
    IF TG_TABLE_NAME = 'tbl_headdocument' THEN
        v_company := OLD.Company;
        v_doc := OLD.RecNo;
    ELSE
        v_company := OLD.Company;
        v_doc := OLD.RefRecNo;
        v_other := CASE WHEN TG_OP = 'UPDATE' THEN NEW.RefRecNo END;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_InvoiceSettlement s
                    WHERE s.Company = v_company AND s.RefSalDoc IN (v_doc, v_other))
       OR Main.Fun_RuleSwitchedOff('Sal.InvoiceSettlement') THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    v_old := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
    v_new := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
    IF TG_OP = 'UPDATE' AND TG_TABLE_NAME <> 'tbl_detailbelong'
       AND NOT EXISTS (SELECT 1 FROM unnest(v_cols) c WHERE (v_old -> c) IS DISTINCT FROM (v_new -> c)) THEN
        RETURN NEW;
    END IF;
    RAISE EXCEPTION '%', 'فاکتور در زمان صدور تسویه شده و تا حذف سند خزانه داری آن قابل تغییر نیست.'
        USING ERRCODE = 'check_violation', DETAIL = format('document %s', v_doc);
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_InvoiceSettlement_Held() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_InvoiceSettlement_Held ON Sal.Tbl_HeadDocument;
CREATE TRIGGER Trg_InvoiceSettlement_Held BEFORE DELETE ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_InvoiceSettlement_Held();
-- A header's update fires it only when a held column changes (the function's v_head).
CREATE OR REPLACE TRIGGER Trg_InvoiceSettlement_HeldUpdate BEFORE UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW
    WHEN ((OLD.Company, OLD.RecNo, OLD.RefCustomer, OLD.IndexDocument, OLD.RefForm, OLD.RefProcess, OLD.FiscalYear,
           OLD.SumAmount, OLD.SumAdd, OLD.SumDeduct, OLD.SumTot, OLD.PreAmount, OLD.Precent, OLD.PreAmountTot,
           OLD.IsPreTot)
          IS DISTINCT FROM
          (NEW.Company, NEW.RecNo, NEW.RefCustomer, NEW.IndexDocument, NEW.RefForm, NEW.RefProcess, NEW.FiscalYear,
           NEW.SumAmount, NEW.SumAdd, NEW.SumDeduct, NEW.SumTot, NEW.PreAmount, NEW.Precent, NEW.PreAmountTot,
           NEW.IsPreTot))
    EXECUTE FUNCTION Sal.Trg_InvoiceSettlement_Held();
DROP TRIGGER IF EXISTS Trg_InvoiceSettlement_Held ON Sal.Tbl_DetailDocument;
CREATE TRIGGER Trg_InvoiceSettlement_Held BEFORE UPDATE OR DELETE ON Sal.Tbl_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_InvoiceSettlement_Held();
CREATE OR REPLACE TRIGGER Trg_InvoiceSettlement_HeldInsert AFTER INSERT ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS sal_held_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_InvoiceSettlement_Held();
DROP TRIGGER IF EXISTS Trg_InvoiceSettlement_Held ON Sal.Tbl_DetailBelong;
CREATE TRIGGER Trg_InvoiceSettlement_Held BEFORE UPDATE ON Sal.Tbl_DetailBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_InvoiceSettlement_Held();
CREATE OR REPLACE TRIGGER Trg_InvoiceSettlement_HeldInsert AFTER INSERT ON Sal.Tbl_DetailBelong
    REFERENCING NEW TABLE AS sal_held_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_InvoiceSettlement_Held();
CREATE OR REPLACE TRIGGER Trg_InvoiceSettlement_HeldDelete AFTER DELETE ON Sal.Tbl_DetailBelong
    REFERENCING OLD TABLE AS sal_held_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_InvoiceSettlement_Held();

COMMENT ON FUNCTION Sal.Trg_InvoiceSettlement_Held IS
    'Holds a sale document settled at issue, its rows and factor rows. Trigger function of Trg_InvoiceSettlement_Held.';
COMMENT ON TRIGGER Trg_InvoiceSettlement_Held ON Sal.Tbl_HeadDocument IS
    'A document settled at issue is not deleted (Sal.Trg_InvoiceSettlement_Held).';
COMMENT ON TRIGGER Trg_InvoiceSettlement_HeldUpdate ON Sal.Tbl_HeadDocument IS
    'A document settled at issue keeps its party and amounts (Sal.Trg_InvoiceSettlement_Held).';
COMMENT ON TRIGGER Trg_InvoiceSettlement_Held ON Sal.Tbl_DetailDocument IS
    'The rows of a document settled at issue keep item, quantities and prices (Sal.Trg_InvoiceSettlement_Held).';
COMMENT ON TRIGGER Trg_InvoiceSettlement_Held ON Sal.Tbl_DetailBelong IS
    'The factor rows of a document settled at issue stay (Sal.Trg_InvoiceSettlement_Held).';
COMMENT ON TRIGGER Trg_InvoiceSettlement_HeldInsert ON Sal.Tbl_DetailDocument IS
    'No row is added to a document settled at issue, checked once a statement (Sal.Trg_InvoiceSettlement_Held).';
COMMENT ON TRIGGER Trg_InvoiceSettlement_HeldInsert ON Sal.Tbl_DetailBelong IS
    'No factor row is added to a document settled at issue, checked once a statement (Sal.Trg_InvoiceSettlement_Held).';
COMMENT ON TRIGGER Trg_InvoiceSettlement_HeldDelete ON Sal.Tbl_DetailBelong IS
    'No factor row of a document settled at issue is deleted, checked once a statement (Sal.Trg_InvoiceSettlement_Held).';
