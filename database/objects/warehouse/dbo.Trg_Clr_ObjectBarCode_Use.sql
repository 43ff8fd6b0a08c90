-- A barcode that document rows name is not deleted, whoever deletes it; held inside the deleting transaction.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_ObjectBarCode_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF dbo.Fun_Clr_KeyInUse(OLD.Company, OLD.RecNo, ARRAY['rnbarcode', 'refbarcode'],
                            ARRAY['tbl_clr_objectbarcode']) THEN
        RAISE EXCEPTION 'این بارکد در اسناد استفاده شده است' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_ObjectBarCode_Use
    BEFORE DELETE ON Tbl_Clr_ObjectBarCode
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_ObjectBarCode_Use();

COMMENT ON FUNCTION dbo.Trg_Clr_ObjectBarCode_Use IS
    'Refuses deleting a barcode that document rows name (dbo.Fun_Clr_KeyInUse). Trigger function of Trg_Clr_ObjectBarCode_Use.';
COMMENT ON TRIGGER Trg_Clr_ObjectBarCode_Use ON Tbl_Clr_ObjectBarCode IS
    'Keeps barcodes that documents use.';
