-- Warehouse document, order and weighing rows name their barcode as foreign keys would hold it, whoever
-- writes: checked once a statement over the rows inserted and per row for a change of the keys. The barcodes
-- named are locked FOR KEY SHARE, in key order, as a foreign key locks them, so that a barcode deleted at the
-- same time waits for the writer and is then refused by dbo.Trg_Clr_ObjectBarCode_Use, which finds the rows
-- once they are committed (and a row written after the deletion finds its barcode gone). The barcode's own
-- deletion costs no look-up a row: the use check reads each table once a statement. Warehouse and order
-- rows' barcodes are their item's. Refusals read as the keys' did (SQLSTATE 23503, the old key's name).
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_BarCodeKeys()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Clr, pg_temp AS $$
DECLARE
    v_company integer[];
    v_key integer[];
    v_item integer[];
    v_bad record;
    v_key_name text;
    v_item_name text;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_objectbarcode' THEN
        -- A barcode emptied at once, or one renumbered or given to another item, while rows name it.
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
        IF TG_OP = 'TRUNCATE' THEN
            IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.RNBarCode IS NOT NULL)
               OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy d WHERE d.RNBarCode IS NOT NULL)
               OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight d WHERE d.RNBarCode IS NOT NULL) THEN
                RAISE EXCEPTION 'cannot truncate a table referenced in a foreign key constraint'
                    USING ERRCODE = 'feature_not_supported',
                          DETAIL = 'Document rows reference "tbl_clr_objectbarcode".';
            END IF;
            RETURN NULL;
        END IF;
        v_key_name := CASE
            WHEN EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = OLD.Company AND d.RNBarCode = OLD.RecNo)
                THEN CASE WHEN (OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo)
                          THEN 'tbl_clr_detaildocument_barcode' ELSE 'tbl_clr_detaildocument_barcodeitem' END
            WHEN EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy d WHERE d.Company = OLD.Company AND d.RNBarCode = OLD.RecNo)
                THEN 'tbl_detailorderbuy_barcodeitem'
            WHEN (OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo)
                 AND EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight d WHERE d.Company = OLD.Company AND d.RNBarCode = OLD.RecNo)
                THEN 'tbl_detailweight_barcode' END;
        IF v_key_name IS NOT NULL THEN
            RAISE EXCEPTION 'update or delete on table "tbl_clr_objectbarcode" violates foreign key constraint "%"', v_key_name
                USING ERRCODE = 'foreign_key_violation',
                      DETAIL = format('Key (company, recno)=(%s, %s) is still referenced.', OLD.Company, OLD.RecNo);
        END IF;
        RETURN NULL;
    END IF;

    IF TG_LEVEL = 'STATEMENT' THEN
        SELECT array_agg(n.Company), array_agg(n.RNBarCode), array_agg(n.RNObject) INTO v_company, v_key, v_item
          FROM Clr_BarCode_New n WHERE n.RNBarCode IS NOT NULL;
        IF v_key IS NULL THEN
            RETURN NULL;
        END IF;
    ELSE
        v_company := ARRAY[NEW.Company];
        v_key := ARRAY[NEW.RNBarCode];
        v_item := ARRAY[NEW.RNObject];
    END IF;
    -- Weighing rows hold the barcode alone; order rows only with their item.
    v_key_name := CASE TG_TABLE_NAME WHEN 'tbl_clr_detaildocument' THEN 'tbl_clr_detaildocument_barcode'
                                     WHEN 'tbl_detailorderbuy' THEN 'tbl_detailorderbuy_barcodeitem'
                                     ELSE 'tbl_detailweight_barcode' END;
    v_item_name := CASE TG_TABLE_NAME WHEN 'tbl_clr_detaildocument' THEN 'tbl_clr_detaildocument_barcodeitem'
                                      WHEN 'tbl_detailorderbuy' THEN 'tbl_detailorderbuy_barcodeitem' END;
    -- The first row whose barcode is not there, or is another item's; what is there locked.
    WITH Held AS MATERIALIZED (
        SELECT b.Company, b.RecNo, b.RNObject
          FROM (SELECT DISTINCT u.Company, u.Key FROM unnest(v_company, v_key) u(Company, Key) ORDER BY 1, 2) k,
               LATERAL (SELECT b.Company, b.RecNo, b.RNObject FROM Tbl_Clr_ObjectBarCode b
                         WHERE b.RecNo = k.Key AND b.Company + 0 = k.Company FOR KEY SHARE) b)
    SELECT u.Company, u.Key, u.Item, h.RecNo IS NULL AS Missing INTO v_bad
      FROM unnest(v_company, v_key, v_item) u(Company, Key, Item)
      LEFT JOIN Held h ON h.Company = u.Company AND h.RecNo = u.Key
     WHERE h.RecNo IS NULL OR (v_item_name IS NOT NULL AND u.Item <> h.RNObject)
     ORDER BY h.RecNo IS NULL DESC
     LIMIT 1;
    IF v_bad.Key IS NOT NULL THEN
        RAISE EXCEPTION 'insert or update on table "%" violates foreign key constraint "%"', TG_TABLE_NAME,
            CASE WHEN v_bad.Missing THEN v_key_name ELSE v_item_name END
            USING ERRCODE = 'foreign_key_violation',
                  DETAIL = format('Key (company, rnbarcode, rnobject)=(%s, %s, %s) is not present in table "tbl_clr_objectbarcode".',
                                  v_bad.Company, v_bad.Key, coalesce(v_bad.Item::text, 'null'));
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_BarCodeKeys() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_BarCodeKeys AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Clr_BarCode_New FOR EACH STATEMENT WHEN (NOT Main.Fun_SparedRowRule('Clr.BarCodeKeys'))
    EXECUTE FUNCTION Clr.Trg_Clr_BarCodeKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_BarCodeKeys AFTER INSERT ON Clr.Tbl_DetailOrderBuy
    REFERENCING NEW TABLE AS Clr_BarCode_New FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_BarCodeKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_BarCodeKeys AFTER INSERT ON Clr.Tbl_DetailWeight
    REFERENCING NEW TABLE AS Clr_BarCode_New FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_BarCodeKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_BarCodeKeysChange AFTER UPDATE OF Company, RNBarCode, RNObject
    ON Tbl_Clr_DetailDocument FOR EACH ROW
    WHEN (NEW.RNBarCode IS NOT NULL
          AND (OLD.Company, OLD.RNBarCode, OLD.RNObject) IS DISTINCT FROM (NEW.Company, NEW.RNBarCode, NEW.RNObject))
    EXECUTE FUNCTION Clr.Trg_Clr_BarCodeKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_BarCodeKeysChange AFTER UPDATE OF Company, RNBarCode, RNObject
    ON Clr.Tbl_DetailOrderBuy FOR EACH ROW
    WHEN (NEW.RNBarCode IS NOT NULL
          AND (OLD.Company, OLD.RNBarCode, OLD.RNObject) IS DISTINCT FROM (NEW.Company, NEW.RNBarCode, NEW.RNObject))
    EXECUTE FUNCTION Clr.Trg_Clr_BarCodeKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_BarCodeKeysChange AFTER UPDATE OF Company, RNBarCode
    ON Clr.Tbl_DetailWeight FOR EACH ROW
    WHEN (NEW.RNBarCode IS NOT NULL AND (OLD.Company, OLD.RNBarCode) IS DISTINCT FROM (NEW.Company, NEW.RNBarCode))
    EXECUTE FUNCTION Clr.Trg_Clr_BarCodeKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_BarCodeKeysMoved AFTER UPDATE OF Company, RecNo, RNObject
    ON Tbl_Clr_ObjectBarCode FOR EACH ROW
    WHEN ((OLD.Company, OLD.RecNo, OLD.RNObject) IS DISTINCT FROM (NEW.Company, NEW.RecNo, NEW.RNObject))
    EXECUTE FUNCTION Clr.Trg_Clr_BarCodeKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_BarCodeKeysEmptied AFTER TRUNCATE ON Tbl_Clr_ObjectBarCode
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_BarCodeKeys();

COMMENT ON FUNCTION Clr.Trg_Clr_BarCodeKeys IS
    'Holds the barcodes that warehouse document, order and weighing rows name as foreign keys would (the barcode there, locked, and the row''s item''s). Trigger function of the Trg_Clr_BarCodeKeys triggers (insert, change) of Tbl_Clr_DetailDocument, Clr.Tbl_DetailOrderBuy and Clr.Tbl_DetailWeight, and of Trg_Clr_BarCodeKeysMoved and Trg_Clr_BarCodeKeysEmptied of Tbl_Clr_ObjectBarCode.';
COMMENT ON TRIGGER Trg_Clr_BarCodeKeys ON Tbl_Clr_DetailDocument IS
    'Refuses rows naming a barcode that is not there or is another item''s.';
COMMENT ON TRIGGER Trg_Clr_BarCodeKeys ON Clr.Tbl_DetailOrderBuy IS
    'Refuses rows naming a barcode that is not there or is another item''s.';
COMMENT ON TRIGGER Trg_Clr_BarCodeKeys ON Clr.Tbl_DetailWeight IS
    'Refuses rows naming a barcode that is not there.';
COMMENT ON TRIGGER Trg_Clr_BarCodeKeysChange ON Tbl_Clr_DetailDocument IS
    'Refuses a row changed to name a barcode that is not there or is another item''s.';
COMMENT ON TRIGGER Trg_Clr_BarCodeKeysChange ON Clr.Tbl_DetailOrderBuy IS
    'Refuses a row changed to name a barcode that is not there or is another item''s.';
COMMENT ON TRIGGER Trg_Clr_BarCodeKeysChange ON Clr.Tbl_DetailWeight IS
    'Refuses a row changed to name a barcode that is not there.';
COMMENT ON TRIGGER Trg_Clr_BarCodeKeysMoved ON Tbl_Clr_ObjectBarCode IS
    'Refuses renumbering a barcode rows name, or giving it to another item.';
COMMENT ON TRIGGER Trg_Clr_BarCodeKeysEmptied ON Tbl_Clr_ObjectBarCode IS
    'Refuses emptying the barcodes while rows name one.';
