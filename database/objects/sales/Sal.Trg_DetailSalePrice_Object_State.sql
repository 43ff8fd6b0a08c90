-- A declaration row's master items are held for every writer, the installation role's direct statements
-- too: they are added and removed only while the row's declaration is temporary and no sale row names the
-- row (its price was chosen with them), of an item of the row's company, and never moved to another row
-- or item. They go with their row (the foreign key's cascade, once the row is gone), also when a step that
-- clears a company's confirmed documents ('Sal.DeleteConfirmed') deletes it.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailSalePrice_Object_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_link Sal.Tbl_DetailSalePrice_Object := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    v_row Sal.Tbl_DetailSalePrice;
    v_status smallint;
BEGIN
    IF TG_OP = 'UPDATE' THEN
        RAISE EXCEPTION 'کالای اصلی ردیف اعلامیه قیمت تغییر نمی کند؛ حذف و دوباره افزوده شود.'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT d.* INTO v_row FROM (SELECT * FROM Sal.Tbl_DetailSalePrice d WHERE d.DRecNo = v_link.RefDRecNo OFFSET 0) d
     WHERE d.Company = v_link.Company;
    IF TG_OP = 'DELETE' AND (v_row.DRecNo IS NULL OR Main.Fun_RuleSwitchedOff('Sal.DeleteConfirmed')) THEN
        RETURN OLD;
    END IF;
    IF v_row.DRecNo IS NULL THEN
        RAISE EXCEPTION 'ردیف اعلامیه قیمت یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- one writer of the declaration at a time, as its rows are written
    SELECT h.IndexStatus INTO v_status FROM Sal.Tbl_HeadSalePrice h
     WHERE h.RecNo = v_row.RefRecNo AND h.Company + 0 = v_row.Company FOR NO KEY UPDATE;
    IF v_status IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION '%', 'اعلامیه قیمت در وضعیت "' || Sal.Fun_StatusName(v_status)
            || '" می باشد و ردیف های آن قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument x
                WHERE x.Company = v_row.Company AND x.RefSalePrice = v_row.DRecNo) THEN
        RAISE EXCEPTION 'رکورد انتخابی استفاده شده است.' USING ERRCODE = 'check_violation',
            DETAIL = format('row %s of declaration %s', v_row.Row, v_row.RefRecNo);
    END IF;
    IF TG_OP = 'INSERT' AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM dbo.Tbl_Clr_DefineObject o
                                                               WHERE o.RecNo = NEW.RNObject OFFSET 0) o
                                         WHERE o.Company = NEW.Company) THEN
        RAISE EXCEPTION 'کالا یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN v_link;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailSalePrice_Object_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailSalePrice_Object_State
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DetailSalePrice_Object
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailSalePrice_Object_State();

COMMENT ON FUNCTION Sal.Trg_DetailSalePrice_Object_State IS
    'Holds the master items of a price declaration row to its temporary declaration and to a row no sale row names, for every writer. Trigger function of Trg_DetailSalePrice_Object_State.';
COMMENT ON TRIGGER Trg_DetailSalePrice_Object_State ON Sal.Tbl_DetailSalePrice_Object IS
    'Master items change only on a row of a temporary declaration that no sale row names (Sal.Trg_DetailSalePrice_Object_State).';
