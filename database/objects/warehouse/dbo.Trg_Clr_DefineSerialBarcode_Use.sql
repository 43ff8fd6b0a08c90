-- A structure that serials refer to keeps its group, kind, date and components: the stored serials were
-- composed by them. Its title and its being active may change. A structure is saved (given its date) only
-- with components, the counter, if any, last.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineSerialBarcode_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_structure integer;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_defineserialbarcode' THEN
        v_structure := OLD.RowId;
        IF TG_OP = 'UPDATE' THEN
            IF (NEW.Company, NEW.RNGroup, NEW.Kind, coalesce(NEW.CreateDate, ''))
                IS NOT DISTINCT FROM (OLD.Company, OLD.RNGroup, OLD.Kind, coalesce(OLD.CreateDate, '')) THEN
                v_structure := NULL;
            END IF;
        END IF;
    ELSIF TG_OP = 'INSERT' THEN
        v_structure := NEW.RefId;
    ELSE
        v_structure := OLD.RefId;
    END IF;
    IF v_structure IS NOT NULL
       AND EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s WHERE s.RNSerialBarcode = v_structure) THEN
        RAISE EXCEPTION 'از این ساختار در سریال های اسناد استفاده شده است و امکان تغییر آن وجود ندارد.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_TABLE_NAME = 'tbl_clr_defineserialbarcode' AND TG_OP = 'UPDATE' THEN
        IF NEW.CreateDate IS NOT NULL THEN
            IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = NEW.RowId) THEN
                RAISE EXCEPTION 'لطفا یک یا چند جزئ اضافه کنید' USING ERRCODE = 'check_violation';
            END IF;
            IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineSerialBarcodeDetail d
                        WHERE d.RefId = NEW.RowId AND d.IdComponents = 12
                          AND d.PriorityNo < (SELECT max(x.PriorityNo) FROM Tbl_Clr_DefineSerialBarcodeDetail x
                                               WHERE x.RefId = NEW.RowId)) THEN
                RAISE EXCEPTION 'شمارنده باید آخرین اولویت باشد' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Clr_DefineSerialBarcode_Use() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineSerialBarcode_Use BEFORE UPDATE OR DELETE ON Tbl_Clr_DefineSerialBarcode
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineSerialBarcode_Use();
CREATE OR REPLACE TRIGGER Trg_Clr_DefineSerialBarcodeDetail_Use
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_DefineSerialBarcodeDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineSerialBarcode_Use();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineSerialBarcode_Use IS
    'Keeps a serial structure that serials refer to as it was, and a saved structure whole. Trigger function of Trg_Clr_DefineSerialBarcode_Use and Trg_Clr_DefineSerialBarcodeDetail_Use.';
COMMENT ON TRIGGER Trg_Clr_DefineSerialBarcode_Use ON Tbl_Clr_DefineSerialBarcode IS
    'A used structure keeps its composition; a saved one has components, the counter last (dbo.Trg_Clr_DefineSerialBarcode_Use).';
COMMENT ON TRIGGER Trg_Clr_DefineSerialBarcodeDetail_Use ON Tbl_Clr_DefineSerialBarcodeDetail IS
    'A used structure keeps its components (dbo.Trg_Clr_DefineSerialBarcode_Use).';
