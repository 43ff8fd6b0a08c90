-- A barcode that warehouse, order or weighing rows name is refused before the row goes, by their index, so
-- that the refusal is the use check's and not their foreign keys' own; dbo.Trg_Clr_ObjectBarCode_Use then
-- checks every table once a statement.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_ObjectBarCode_Rows()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = OLD.Company AND d.RNBarCode = OLD.RecNo)
       OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy d WHERE d.Company = OLD.Company AND d.RNBarCode = OLD.RecNo)
       OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight d WHERE d.Company = OLD.Company AND d.RNBarCode = OLD.RecNo) THEN
        RAISE EXCEPTION 'این بارکد در اسناد استفاده شده است' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Clr_ObjectBarCode_Rows() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_ObjectBarCode_Rows BEFORE DELETE ON Tbl_Clr_ObjectBarCode
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_ObjectBarCode_Rows();

COMMENT ON FUNCTION dbo.Trg_Clr_ObjectBarCode_Rows IS
    'Refuses deleting a barcode that warehouse, order or weighing rows name, before their foreign keys do. Trigger function of Trg_Clr_ObjectBarCode_Rows.';
COMMENT ON TRIGGER Trg_Clr_ObjectBarCode_Rows ON Tbl_Clr_ObjectBarCode IS
    'Keeps barcodes that document rows with a foreign key to them use, by the rows'' index.';
