-- A barcode that document rows name is not deleted, whoever deletes it; held inside the deleting transaction,
-- once a statement over the barcodes it deleted: each referring column is read once for them all, so that
-- deleting many barcodes costs one pass over each table rather than a probe of every table a barcode. No
-- foreign key names barcodes (Clr.Trg_Clr_BarCodeKeys holds the rows' side and locks what they name), so
-- this is the refusal whoever deletes, also of a barcode whose row was saved while the deletion waited.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_ObjectBarCode_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_column record;
    v_used boolean;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM clr_old_barcodes) THEN
        RETURN NULL;
    END IF;
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    FOR v_column IN SELECT k.Relation, k.Attname
                      FROM dbo.Fun_Clr_KeyColumns(ARRAY['rnbarcode', 'refbarcode'], ARRAY['tbl_clr_objectbarcode']) k
    LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM clr_old_barcodes o JOIN %s t ON t.company = o.Company '
                       'AND t.%I = o.RecNo)', v_column.Relation, v_column.Attname)
           INTO v_used;
        IF v_used THEN
            RAISE EXCEPTION 'این بارکد در اسناد استفاده شده است' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Clr_ObjectBarCode_Use() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_ObjectBarCode_Use ON Tbl_Clr_ObjectBarCode;
CREATE TRIGGER Trg_Clr_ObjectBarCode_Use AFTER DELETE ON Tbl_Clr_ObjectBarCode
    REFERENCING OLD TABLE AS clr_old_barcodes FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Clr_ObjectBarCode_Use();

COMMENT ON FUNCTION dbo.Trg_Clr_ObjectBarCode_Use IS
    'Refuses deleting barcodes that document rows name (the columns of dbo.Fun_Clr_KeyColumns). Statement trigger function of Trg_Clr_ObjectBarCode_Use.';
COMMENT ON TRIGGER Trg_Clr_ObjectBarCode_Use ON Tbl_Clr_ObjectBarCode IS
    'Keeps barcodes that documents use.';
