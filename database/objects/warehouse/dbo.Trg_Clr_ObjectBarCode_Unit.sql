-- A barcode is in one of its item's two units, whoever writes it.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_ObjectBarCode_Unit()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM dbo.Tbl_Clr_DefineObject o WHERE o.RecNo = NEW.RNObject OFFSET 0) o
                    WHERE o.Company = NEW.Company
                      AND NEW.RNScruple IN (o.RNScruple, o.RNSecScruple)) THEN
        RAISE EXCEPTION 'واحد سنجش بارکد باید واحد اصلی یا فرعی کالا باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_ObjectBarCode_Unit
    BEFORE INSERT OR UPDATE OF Company, RNObject, RNScruple ON Tbl_Clr_ObjectBarCode
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_ObjectBarCode_Unit();

COMMENT ON FUNCTION dbo.Trg_Clr_ObjectBarCode_Unit IS
    'Refuses a barcode in a unit that is neither its item''s main nor its second unit. Trigger function of Trg_Clr_ObjectBarCode_Unit.';
COMMENT ON TRIGGER Trg_Clr_ObjectBarCode_Unit ON Tbl_Clr_ObjectBarCode IS
    'Keeps barcodes in their item''s units.';
