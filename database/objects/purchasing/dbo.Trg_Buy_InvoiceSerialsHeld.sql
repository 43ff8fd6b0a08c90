-- The stored attribute sets and serials of purchase invoice rows, for every writer, the installation role's
-- direct statements too:
-- - once a row is confirmed (2 and on: confirmed, priced, posted) its sets, their values and its serials no
--   longer change: they are what was received, like the row's attribute text; they go only with the row, when
--   a step that deletes confirmed documents deletes it ('Clr.DeleteConfirmed');
-- - a value of the group's barcode attribute is on one purchase invoice row of the company only, and so is a
--   serial of a piece ("شماره بارکد تکراری است"), also when two users save the same one at once (each value
--   is taken under a lock of its own).
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_InvoiceSerialsHeld()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_new boolean := TG_OP <> 'DELETE';
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    v_drecno integer;
    v_group integer;
    v_set integer;
    v_row record;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_serialobject' THEN
        IF (CASE WHEN v_new THEN NEW.TagSystem ELSE OLD.TagSystem END) <> 1 THEN
            RETURN CASE WHEN v_new THEN NEW ELSE OLD END;
        END IF;
        v_drecno := CASE WHEN v_new THEN NEW.RefDRecNoClr ELSE OLD.RefDRecNoClr END;
    ELSIF TG_TABLE_NAME = 'tbl_detaildocumentspecial' THEN
        IF (CASE WHEN v_new THEN NEW.TagSystem ELSE OLD.TagSystem END) <> 1 THEN
            RETURN CASE WHEN v_new THEN NEW ELSE OLD END;
        END IF;
        v_drecno := CASE WHEN v_new THEN NEW.RefDRecNo ELSE OLD.RefDRecNo END;
    ELSE
        v_set := CASE WHEN v_new THEN NEW.refRecNo ELSE OLD.refRecNo END;
        SELECT s.RefDRecNo, s.RNGroup INTO v_drecno, v_group FROM (SELECT * FROM Clr.Tbl_DetailDocumentSpecial s
                                                                           WHERE s.RecNo = v_set OFFSET 0) s
         WHERE s.Company = v_company AND s.TagSystem = 1;
    END IF;
    SELECT d.Row, d.DIndexState, d.DIndexDocument INTO v_row
      FROM (SELECT * FROM Tbl_Clr_DetailDocument d WHERE d.DRecNo = v_drecno OFFSET 0) d
          WHERE d.Company = v_company;
    -- Sets and serials of other documents' rows, or going with their row, are not this rule's.
    IF NOT FOUND OR v_row.DIndexDocument IS DISTINCT FROM 1169 THEN
        RETURN CASE WHEN v_new THEN NEW ELSE OLD END;
    END IF;
    IF v_row.DIndexState >= 2 AND (v_new OR NOT Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed')) THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', HINT = '0', DETAIL = coalesce(v_row.Row, 0)::text,
            MESSAGE = 'ردیف ' || coalesce(v_row.Row::text, '') || ' در وضعیت "' || Clr.Fun_DocumentStateName(v_row.DIndexState)
                || '" می باشد و ویژگی ها و سریال های آن تغییر نمی کند.';
    END IF;
    IF NOT v_new THEN
        RETURN OLD;
    END IF;
    IF TG_TABLE_NAME = 'tbl_clr_serialobject' THEN
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineSerialBarcode b WHERE b.RowId = NEW.RNSerialBarcode AND b.Kind = 1) THEN
            PERFORM pg_advisory_xact_lock(hashtext('Buy.InvoiceSerial'), hashtext(concat_ws('|', v_company, NEW.RNObject,
                                                                                              NEW.SerialFix, NEW.SerialCounter)));
            IF EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s
                         JOIN Tbl_Clr_DefineSerialBarcode b ON b.RowId = s.RNSerialBarcode AND b.Kind = 1
                         JOIN LATERAL (SELECT * FROM Tbl_Clr_DetailDocument d
                                               WHERE d.DRecNo = s.RefDRecNoClr OFFSET 0) d
                             ON d.Company = s.Company
                        WHERE s.Company = v_company AND s.TagSystem = 1 AND s.RNObject = NEW.RNObject
                          AND s.SerialFix = NEW.SerialFix AND s.SerialCounter = NEW.SerialCounter
                          AND s.RowID <> NEW.RowID AND d.DIndexDocument = 1169) THEN
                RAISE EXCEPTION USING ERRCODE = 'TL001', HINT = '0', DETAIL = coalesce(v_row.Row, 0)::text,
                    MESSAGE = 'شماره بارکد تکراری است';
            END IF;
        END IF;
    ELSIF TG_TABLE_NAME <> 'tbl_detaildocumentspecialandvalue' THEN
        RETURN NEW;
    ELSIF btrim(NEW.SpecialValue) <> ''
          AND EXISTS (SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec g
                       WHERE g.Company = v_company AND g.RNGroup = v_group AND g.RNSpecial = NEW.SpecialID
                         AND g.SpecType = 2 AND g.IsBarCode = 1) THEN
        PERFORM pg_advisory_xact_lock(hashtext('Buy.InvoiceBarcode'),
                                      hashtext(concat_ws('|', v_company, v_group, btrim(NEW.SpecialValue))));
        IF EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecialAndValue v
                     JOIN LATERAL (SELECT * FROM Clr.Tbl_DetailDocumentSpecial s
                                           WHERE s.RecNo = v.refRecNo OFFSET 0) s
                         ON s.Company = v.Company
                     JOIN LATERAL (SELECT * FROM Tbl_Clr_DetailDocument d WHERE d.DRecNo = s.RefDRecNo OFFSET 0) d
                         ON d.Company = s.Company
                    WHERE v.Company = v_company AND v.SpecialID = NEW.SpecialID
                      AND btrim(v.SpecialValue) = btrim(NEW.SpecialValue) AND v.refRecNo <> NEW.refRecNo
                      AND s.TagSystem = 1 AND s.RNGroup = v_group AND d.DIndexDocument = 1169) THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', HINT = '0', DETAIL = coalesce(v_row.Row, 0)::text,
                MESSAGE = 'شماره بارکد تکراری است';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_InvoiceSerialsHeld() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceSerialsHeld BEFORE INSERT OR DELETE OR UPDATE
    ON Clr.Tbl_DetailDocumentSpecial FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_InvoiceSerialsHeld();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceSerialsHeld BEFORE INSERT OR DELETE OR UPDATE
    ON Clr.Tbl_DetailDocumentSpecialAndValue FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_InvoiceSerialsHeld();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceSerialsHeld BEFORE INSERT OR DELETE
    OR UPDATE OF RNSerialBarcode, RNObject, RefDRecNoClr, SerialFix, SerialCounter, TagSystem
    ON Tbl_Clr_SerialObject FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_InvoiceSerialsHeld();

COMMENT ON FUNCTION dbo.Trg_Buy_InvoiceSerialsHeld IS
    'Holds the attribute sets and serials of confirmed purchase invoice rows and one barcode or piece serial per invoice row. Trigger function of Trg_Buy_InvoiceSerialsHeld.';
COMMENT ON TRIGGER Trg_Buy_InvoiceSerialsHeld ON Clr.Tbl_DetailDocumentSpecial IS
    'A confirmed purchase invoice row''s attribute sets stay (dbo.Trg_Buy_InvoiceSerialsHeld).';
COMMENT ON TRIGGER Trg_Buy_InvoiceSerialsHeld ON Clr.Tbl_DetailDocumentSpecialAndValue IS
    'A confirmed purchase invoice row''s attribute values stay; one barcode per invoice row (dbo.Trg_Buy_InvoiceSerialsHeld).';
COMMENT ON TRIGGER Trg_Buy_InvoiceSerialsHeld ON Tbl_Clr_SerialObject IS
    'A confirmed purchase invoice row''s serials stay; one piece serial per invoice row (dbo.Trg_Buy_InvoiceSerialsHeld).';
