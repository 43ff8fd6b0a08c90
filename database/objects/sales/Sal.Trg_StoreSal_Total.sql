-- An older shop sale never comes to less than zero, for every writer: checked after each statement that
-- changes its rows or factor rows (so a writer that takes factors off before it writes the new ones, or a
-- row's factors before the row, is measured on what it leaves).
CREATE OR REPLACE FUNCTION Sal.Trg_StoreSal_Total()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_sale record;
BEGIN
    -- Each transition table exists only for its events, so each is read in its own statement.
    IF TG_OP <> 'DELETE' THEN
        FOR v_sale IN SELECT DISTINCT n.Company, n.RefRecNo FROM new_rows n LOOP
            PERFORM Sal.SP_StoreSal_RequireTotal(v_sale.Company, v_sale.RefRecNo);
        END LOOP;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        FOR v_sale IN SELECT DISTINCT o.Company, o.RefRecNo FROM old_rows o LOOP
            PERFORM Sal.SP_StoreSal_RequireTotal(v_sale.Company, v_sale.RefRecNo);
        END LOOP;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_StoreSal_Total() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_StoreSal_Avamel_Total ON Sal.Tbl_StoreSal_Avamel;
DROP TRIGGER IF EXISTS Trg_StoreSal_List_Total ON Sal.Tbl_StoreSal_List;
CREATE OR REPLACE TRIGGER Trg_StoreSal_Avamel_Total_Insert AFTER INSERT ON Sal.Tbl_StoreSal_Avamel
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_StoreSal_Total();
CREATE OR REPLACE TRIGGER Trg_StoreSal_Avamel_Total_Update AFTER UPDATE ON Sal.Tbl_StoreSal_Avamel
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_StoreSal_Total();
CREATE OR REPLACE TRIGGER Trg_StoreSal_Avamel_Total_Delete AFTER DELETE ON Sal.Tbl_StoreSal_Avamel
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_StoreSal_Total();
CREATE OR REPLACE TRIGGER Trg_StoreSal_List_Total_Insert AFTER INSERT ON Sal.Tbl_StoreSal_List
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_StoreSal_Total();
CREATE OR REPLACE TRIGGER Trg_StoreSal_List_Total_Update AFTER UPDATE ON Sal.Tbl_StoreSal_List
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_StoreSal_Total();
CREATE OR REPLACE TRIGGER Trg_StoreSal_List_Total_Delete AFTER DELETE ON Sal.Tbl_StoreSal_List
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_StoreSal_Total();

COMMENT ON FUNCTION Sal.Trg_StoreSal_Total IS
    'Refuses a statement that leaves an older shop sale''s rows and factors at less than zero, for every writer. Trigger function of the Trg_StoreSal_Avamel_Total_* and Trg_StoreSal_List_Total_* triggers.';
COMMENT ON TRIGGER Trg_StoreSal_Avamel_Total_Insert ON Sal.Tbl_StoreSal_Avamel IS
    'An older shop sale never comes to less than zero (Sal.Trg_StoreSal_Total).';
COMMENT ON TRIGGER Trg_StoreSal_Avamel_Total_Update ON Sal.Tbl_StoreSal_Avamel IS
    'An older shop sale never comes to less than zero (Sal.Trg_StoreSal_Total).';
COMMENT ON TRIGGER Trg_StoreSal_Avamel_Total_Delete ON Sal.Tbl_StoreSal_Avamel IS
    'An older shop sale never comes to less than zero (Sal.Trg_StoreSal_Total).';
COMMENT ON TRIGGER Trg_StoreSal_List_Total_Insert ON Sal.Tbl_StoreSal_List IS
    'An older shop sale never comes to less than zero (Sal.Trg_StoreSal_Total).';
COMMENT ON TRIGGER Trg_StoreSal_List_Total_Update ON Sal.Tbl_StoreSal_List IS
    'An older shop sale never comes to less than zero (Sal.Trg_StoreSal_Total).';
COMMENT ON TRIGGER Trg_StoreSal_List_Total_Delete ON Sal.Tbl_StoreSal_List IS
    'An older shop sale never comes to less than zero (Sal.Trg_StoreSal_Total).';
