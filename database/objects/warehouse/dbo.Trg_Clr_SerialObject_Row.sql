-- A warehouse row's serial takes the row's warehouse, direction and weight (1 for a piece, the row's
-- quantity for a batch barcode) whenever it is written or its row changes.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_SerialObject_Row()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NEW.TagSystem <> 1 THEN
        RETURN NEW;
    END IF;
    SELECT d.DRNCellar, Clr.Fun_KindDirection(d.DIndexDocument),
           CASE WHEN b.Kind = 2 THEN coalesce(d.PriValue, 0) ELSE 1 END
      INTO NEW.RNCellar, NEW.Direction, NEW.Qty
      FROM (SELECT * FROM Tbl_Clr_DetailDocument d
                    WHERE d.DRecNo = NEW.RefDRecNoClr OFFSET 0) d, Tbl_Clr_DefineSerialBarcode b
     WHERE d.Company = NEW.Company AND b.RowId = NEW.RNSerialBarcode;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'serial of a missing document row %', NEW.RefDRecNoClr USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Clr_SerialObject_Row() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_SerialObject_Row BEFORE INSERT OR UPDATE ON Tbl_Clr_SerialObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_SerialObject_Row();

COMMENT ON FUNCTION dbo.Trg_Clr_SerialObject_Row IS
    'Copies a serial''s warehouse, direction and weight from its document row. Trigger function of Trg_Clr_SerialObject_Row.';
COMMENT ON TRIGGER Trg_Clr_SerialObject_Row ON Tbl_Clr_SerialObject IS
    'Keeps a serial''s movement in step with its document row (dbo.Trg_Clr_SerialObject_Row).';
