-- The rules of a tree of statement lines for every writer: no node is its own ancestor, no chain of data
-- references comes back to where it started, a node under a note is a note, a line shows amounts exactly
-- when it takes them by hand, and a node that statement items were copied from is not deleted (its
-- children hold it by their key).
CREATE OR REPLACE FUNCTION Fin.Trg_Fin_ReportTemplate() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_node integer;
    v_steps integer := 0;
    v_table regclass := TG_RELID::regclass;
    v_parent_note smallint;
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF TG_TABLE_SCHEMA = 'fin'
           AND EXISTS (SELECT 1 FROM Fin.Tbl_ReportItems i WHERE i.RefTemplate = OLD.RecNo) THEN
            RAISE EXCEPTION 'اين رکورد قابل حذف نمي باشد.' USING ERRCODE = 'foreign_key_violation';
        END IF;
        RETURN OLD;
    END IF;
    NEW.HasData := NEW.HasManualData;
    IF NEW.RefParent IS NULL THEN
        NEW.isNote := 0;
    ELSE
        EXECUTE format('SELECT isNote FROM %s WHERE RecNo = $1', v_table) INTO v_parent_note USING NEW.RefParent;
        IF v_parent_note = 1 THEN
            NEW.isNote := 1;
        END IF;
    END IF;
    v_node := NEW.RefParent;
    WHILE v_node IS NOT NULL LOOP
        IF v_node = NEW.RecNo OR v_steps > 1000 THEN
            RAISE EXCEPTION 'ساختار درختی نا معتبر است: شاخه زیر خودش قرار نمی گیرد' USING ERRCODE = 'check_violation';
        END IF;
        EXECUTE format('SELECT RefParent FROM %s WHERE RecNo = $1', v_table) INTO v_node USING v_node;
        v_steps := v_steps + 1;
    END LOOP;
    IF TG_TABLE_SCHEMA = 'fin' THEN
        v_node := NEW.RefData;
        v_steps := 0;
        WHILE v_node IS NOT NULL LOOP
            IF v_node = NEW.RecNo OR v_steps > 1000 THEN
                RAISE EXCEPTION 'مرجع داده به خود این سطر باز می گردد' USING ERRCODE = 'check_violation';
            END IF;
            SELECT RefData INTO v_node FROM Fin.Tbl_ReportTemplate WHERE RecNo = v_node;
            v_steps := v_steps + 1;
        END LOOP;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Fin.Trg_Fin_ReportTemplate() FROM PUBLIC;
COMMENT ON FUNCTION Fin.Trg_Fin_ReportTemplate IS
    'Tree, note, data-reference and in-use rules of the statement template and the cash-flow tree. Trigger of Fin.Tbl_ReportTemplate and dbo.Tbl_Cash_ReportTemplate.';

DROP TRIGGER IF EXISTS Trg_Fin_ReportTemplate ON Fin.Tbl_ReportTemplate;
CREATE TRIGGER Trg_Fin_ReportTemplate BEFORE INSERT OR UPDATE OR DELETE ON Fin.Tbl_ReportTemplate
    FOR EACH ROW EXECUTE FUNCTION Fin.Trg_Fin_ReportTemplate();
DROP TRIGGER IF EXISTS Trg_Fin_ReportTemplate ON dbo.Tbl_Cash_ReportTemplate;
CREATE TRIGGER Trg_Fin_ReportTemplate BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Cash_ReportTemplate
    FOR EACH ROW EXECUTE FUNCTION Fin.Trg_Fin_ReportTemplate();
COMMENT ON TRIGGER Trg_Fin_ReportTemplate ON Fin.Tbl_ReportTemplate IS 'The template tree''s rules.';
COMMENT ON TRIGGER Trg_Fin_ReportTemplate ON dbo.Tbl_Cash_ReportTemplate IS 'The cash-flow tree''s rules.';
