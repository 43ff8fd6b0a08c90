-- The rows of an older shop sale, the factors on them and the answers to its parameters are written,
-- changed and deleted only while the sale is open (Stat 1), for every writer. The sale's header is held
-- FOR SHARE meanwhile, so a payment or a deletion of the sale waits for the writer and then sees its rows.
CREATE OR REPLACE FUNCTION Sal.Trg_StoreSal_Parts_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row jsonb;
    v_stat integer;
    v_sales integer[];
    v_sale integer;
BEGIN
    -- The sale a row belongs to: RefRecNo, or RecNo for the parameter answers.
    IF TG_OP <> 'INSERT' THEN
        v_row := to_jsonb(OLD);
        v_sales := ARRAY[coalesce(v_row ->> 'refrecno', v_row ->> 'recno')::integer];
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_row := to_jsonb(NEW);
        v_sales := coalesce(v_sales, '{}') || coalesce(v_row ->> 'refrecno', v_row ->> 'recno')::integer;
    END IF;
    FOREACH v_sale IN ARRAY v_sales LOOP
        SELECT s.Stat INTO v_stat FROM Sal.Tbl_StoreSal s
         WHERE s.Company = (v_row ->> 'company')::integer AND s.RecNo = v_sale FOR SHARE;
        IF FOUND AND v_stat IS DISTINCT FROM 1 THEN
            RAISE EXCEPTION '%', CASE WHEN TG_OP = 'DELETE' THEN 'برای این فروش قبض صادر شده و قابل حذف نمی باشد'
                                      ELSE 'برای این فروش قبض صادر شده و قابل تغییر نمی باشد' END
                USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', v_sale);
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_StoreSal_Parts_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_StoreSal_List_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_StoreSal_List
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_Parts_State();
CREATE OR REPLACE TRIGGER Trg_StoreSal_Avamel_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_StoreSal_Avamel
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_Parts_State();
CREATE OR REPLACE TRIGGER Trg_StoreSal_DetailQtyBelong_State
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_StoreSal_DetailQtyBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_Parts_State();
CREATE OR REPLACE TRIGGER Trg_StoreSal_paramValues_State
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_StoreSal_paramValues
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_Parts_State();

COMMENT ON FUNCTION Sal.Trg_StoreSal_Parts_State IS
    'Lets the rows, factors and parameter answers of an older shop sale change only while it is open, for every writer. Trigger function of Trg_StoreSal_List_State, Trg_StoreSal_Avamel_State, Trg_StoreSal_DetailQtyBelong_State and Trg_StoreSal_paramValues_State.';
COMMENT ON TRIGGER Trg_StoreSal_List_State ON Sal.Tbl_StoreSal_List IS
    'Rows of an older shop sale change only while it is open (Sal.Trg_StoreSal_Parts_State).';
COMMENT ON TRIGGER Trg_StoreSal_Avamel_State ON Sal.Tbl_StoreSal_Avamel IS
    'Factors of an older shop sale change only while it is open (Sal.Trg_StoreSal_Parts_State).';
COMMENT ON TRIGGER Trg_StoreSal_DetailQtyBelong_State ON Sal.Tbl_StoreSal_DetailQtyBelong IS
    'Gifts of an older shop sale change only while it is open (Sal.Trg_StoreSal_Parts_State).';
COMMENT ON TRIGGER Trg_StoreSal_paramValues_State ON Sal.Tbl_StoreSal_paramValues IS
    'Parameter answers of an older shop sale change only while it is open (Sal.Trg_StoreSal_Parts_State).';
