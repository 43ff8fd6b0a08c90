-- A purchase invoice row carries as many serials of pieces, and as many barcodes, as its quantity
-- (dbo.Fun_Buy_InvoiceRowSerialFault), for every writer: checked at the end of the transaction, after the
-- rows, their serials and their attribute sets are all written (the invoice's save checks at its own end).
-- A writer that adds rows before their serials and barcodes (the invoice's save) may spare its rows the
-- check a row at the commit by the setting buy.serial_count = 'checked': their insert is then checked once
-- a statement over what the new rows carry already, and what is attached to them later is checked by the
-- serials' and barcodes' own triggers, for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_InvoiceSerialCount()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_drecno integer;
    v_fault text;
    v_bad record;
BEGIN
    IF TG_LEVEL = 'STATEMENT' THEN
        FOR v_company IN SELECT DISTINCT n.Company FROM buy_new_rows n WHERE n.DIndexDocument = 1169 LOOP
            SELECT f.RowNo, f.Fault INTO v_bad
              FROM dbo.Fun_Buy_InvoiceSerialFaults(v_company,
                       ARRAY(SELECT n.DRecNo FROM buy_new_rows n
                              WHERE n.Company = v_company AND n.DIndexDocument = 1169)) f
             ORDER BY f.RowNo LIMIT 1;
            IF FOUND THEN
                RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Fault, HINT = '0',
                    DETAIL = coalesce(v_bad.RowNo, 0)::text;
            END IF;
        END LOOP;
        RETURN NULL;
    END IF;
    IF TG_TABLE_NAME = 'tbl_clr_detaildocument' THEN
        v_company := NEW.Company;
        v_drecno := NEW.DRecNo;
    ELSIF TG_TABLE_NAME = 'tbl_clr_serialobject' THEN
        IF (CASE WHEN TG_OP = 'DELETE' THEN OLD.TagSystem ELSE NEW.TagSystem END) <> 1 THEN
            RETURN NULL;
        END IF;
        v_company := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
        v_drecno := CASE WHEN TG_OP = 'DELETE' THEN OLD.RefDRecNoClr ELSE NEW.RefDRecNoClr END;
    ELSE
        v_company := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
        SELECT s.RefDRecNo INTO v_drecno FROM Clr.Tbl_DetailDocumentSpecial s
         WHERE s.Company = v_company AND s.TagSystem = 1
           AND s.RecNo = CASE WHEN TG_OP = 'DELETE' THEN OLD.refRecNo ELSE NEW.refRecNo END;
    END IF;
    v_fault := dbo.Fun_Buy_InvoiceRowSerialFault(v_company, v_drecno);
    IF v_fault IS NOT NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_fault, HINT = '0',
            DETAIL = coalesce((SELECT d.Row FROM (SELECT * FROM Tbl_Clr_DetailDocument d
                                                          WHERE d.DRecNo = v_drecno OFFSET 0) d
                                WHERE d.Company = v_company), 0)::text;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_InvoiceSerialCount() FROM PUBLIC;

-- A row's own change counts only when its quantity in the item's unit moved (a save rewrites its rows'
-- quantities unchanged): one check at the commit for each new row, not one for each statement over it.
-- A new row's check a row is spared by the setting above, for the check once a statement.
DROP TRIGGER IF EXISTS Trg_Buy_InvoiceSerialCount ON Tbl_Clr_DetailDocument;
CREATE CONSTRAINT TRIGGER Trg_Buy_InvoiceSerialCount AFTER INSERT
    ON Tbl_Clr_DetailDocument DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW WHEN (NEW.DIndexDocument = 1169
                       AND current_setting('buy.serial_count', true) IS DISTINCT FROM 'checked')
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceSerialCount();
DROP TRIGGER IF EXISTS Trg_Buy_InvoiceSerialCountChange ON Tbl_Clr_DetailDocument;
CREATE CONSTRAINT TRIGGER Trg_Buy_InvoiceSerialCountChange AFTER UPDATE OF PriValue
    ON Tbl_Clr_DetailDocument DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW WHEN (NEW.DIndexDocument = 1169 AND OLD.PriValue IS DISTINCT FROM NEW.PriValue)
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceSerialCount();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceSerialCountChecked AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS buy_new_rows FOR EACH STATEMENT
    WHEN (current_setting('buy.serial_count', true) = 'checked')
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceSerialCount();
DROP TRIGGER IF EXISTS Trg_Buy_InvoiceSerialCount ON Tbl_Clr_SerialObject;
CREATE CONSTRAINT TRIGGER Trg_Buy_InvoiceSerialCount AFTER INSERT OR DELETE OR UPDATE OF RefDRecNoClr
    ON Tbl_Clr_SerialObject DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_InvoiceSerialCount();
DROP TRIGGER IF EXISTS Trg_Buy_InvoiceSerialCount ON Clr.Tbl_DetailDocumentSpecialAndValue;
CREATE CONSTRAINT TRIGGER Trg_Buy_InvoiceSerialCount AFTER INSERT OR DELETE OR UPDATE
    ON Clr.Tbl_DetailDocumentSpecialAndValue DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_InvoiceSerialCount();

COMMENT ON FUNCTION dbo.Trg_Buy_InvoiceSerialCount IS
    'Refuses a purchase invoice row whose serials or barcodes do not match its quantity. Trigger function of Trg_Buy_InvoiceSerialCount.';
COMMENT ON TRIGGER Trg_Buy_InvoiceSerialCount ON Tbl_Clr_DetailDocument IS
    'A purchase invoice row''s serials and barcodes as many as its quantity (dbo.Trg_Buy_InvoiceSerialCount).';
COMMENT ON TRIGGER Trg_Buy_InvoiceSerialCountChecked ON Tbl_Clr_DetailDocument IS
    'New purchase invoice rows of a writer that spared them the check a row: their serials and barcodes so far as many as their quantities (dbo.Trg_Buy_InvoiceSerialCount).';
COMMENT ON TRIGGER Trg_Buy_InvoiceSerialCountChange ON Tbl_Clr_DetailDocument IS
    'A purchase invoice row whose quantity changed keeps as many serials and barcodes (dbo.Trg_Buy_InvoiceSerialCount).';
COMMENT ON TRIGGER Trg_Buy_InvoiceSerialCount ON Tbl_Clr_SerialObject IS
    'A purchase invoice row''s serials as many as its quantity (dbo.Trg_Buy_InvoiceSerialCount).';
COMMENT ON TRIGGER Trg_Buy_InvoiceSerialCount ON Clr.Tbl_DetailDocumentSpecialAndValue IS
    'A purchase invoice row''s barcodes as many as its quantity (dbo.Trg_Buy_InvoiceSerialCount).';
