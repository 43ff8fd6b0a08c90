-- What a car invoice holds at its commit, for every writer (the car invoice window, the sale window or
-- direct writes to the sale tables): the referral number ("شماره ارجاء", the header's SerialNo) is a
-- whole number above 0, and every service row names the contractor who did the work (DRefSeller, a seller
-- of the invoice's company), so that the contractors' shares can be worked out. Deferred to the commit:
-- the sale save writes the rows and the header before the car link exists. A sale document that is no car
-- invoice is not touched.
CREATE OR REPLACE FUNCTION Car.Trg_InvoiceRules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := NEW.Company;
    v_document integer;
    v_line integer; -- the one row to check, or all of them
    v_serial integer;
    v_row integer;
BEGIN
    -- Each table's own columns, read only in its branch.
    IF TG_TABLE_NAME = 'tbl_detaildocument' THEN
        v_document := NEW.RefRecNo;
        v_line := NEW.DRecNo;
    ELSIF TG_TABLE_NAME = 'tbl_headdocument' THEN
        v_document := NEW.RecNo;
    ELSE
        v_document := NEW.RefDocument;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Car.Tbl_Invoice i WHERE i.RefDocument = v_document OFFSET 0) i
        WHERE i.Company = v_company) THEN
        RETURN NULL;
    END IF;
    IF v_line IS NULL THEN
        SELECT h.SerialNo INTO v_serial FROM (SELECT * FROM Sal.Tbl_HeadDocument h
                                                      WHERE h.RecNo = v_document OFFSET 0) h
         WHERE h.Company = v_company;
        IF FOUND AND coalesce(v_serial, 0) <= 0 THEN
            RAISE EXCEPTION '%', 'شماره ارجاء را وارد کنید' USING ERRCODE = 'TS003';
        END IF;
    END IF;
    -- A row the commit no longer holds (the sale save writes its rows again) is not checked.
    SELECT d.Row INTO v_row FROM Sal.Tbl_DetailDocument d
     WHERE d.Company = v_company AND d.RefRecNo = v_document AND d.KindOfService = 2
       AND (v_line IS NULL OR d.DRecNo = v_line)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineSeller s WHERE s.RecNo = d.DRefSeller OFFSET 0) s
           WHERE s.Company = d.Company)
     ORDER BY d.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', format('" در ردیف%s اطلاعات پیمانکار را وارد کنید "', v_row) USING ERRCODE = 'TS003';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Car.Trg_InvoiceRules() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Car_InvoiceRules ON Car.Tbl_Invoice;
CREATE CONSTRAINT TRIGGER Trg_Car_InvoiceRules AFTER INSERT OR UPDATE ON Car.Tbl_Invoice
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Car.Trg_InvoiceRules();
DROP TRIGGER IF EXISTS Trg_Car_InvoiceRules ON Sal.Tbl_HeadDocument;
CREATE CONSTRAINT TRIGGER Trg_Car_InvoiceRules AFTER UPDATE OF SerialNo ON Sal.Tbl_HeadDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Car.Trg_InvoiceRules();
-- Only a service row can lack its contractor: a goods row queues nothing for the commit (a row made a
-- service later is written by an update of its kind, which queues its own check).
DROP TRIGGER IF EXISTS Trg_Car_InvoiceRules ON Sal.Tbl_DetailDocument;
CREATE CONSTRAINT TRIGGER Trg_Car_InvoiceRules AFTER INSERT OR UPDATE OF KindOfService, DRefSeller ON Sal.Tbl_DetailDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.KindOfService = 2) EXECUTE FUNCTION Car.Trg_InvoiceRules();

COMMENT ON FUNCTION Car.Trg_InvoiceRules IS
    'Holds a car invoice''s referral number and its service rows'' contractors at the commit. Trigger function of Trg_Car_InvoiceRules.';
COMMENT ON TRIGGER Trg_Car_InvoiceRules ON Car.Tbl_Invoice IS
    'A car invoice has its referral number and its service rows their contractors (Car.Trg_InvoiceRules).';
COMMENT ON TRIGGER Trg_Car_InvoiceRules ON Sal.Tbl_HeadDocument IS
    'A car invoice keeps its referral number (Car.Trg_InvoiceRules).';
COMMENT ON TRIGGER Trg_Car_InvoiceRules ON Sal.Tbl_DetailDocument IS
    'A car invoice''s service row keeps its contractor (Car.Trg_InvoiceRules).';
