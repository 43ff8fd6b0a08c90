-- The data dictionary's entries that others hang on stay as they are, for every writer but the
-- installation's own role: a table entry with catalogued columns, and a column with coded values or a show
-- list, can be neither changed nor deleted (the dictionary windows refuse the same). The show list itself,
-- kept on the column's own row, is still set and cleared by its window.
CREATE OR REPLACE FUNCTION Rpt.Trg_Rpt_CatalogDependants()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Rpt, Main, pg_temp AS $$
DECLARE
    v_table constant boolean := TG_TABLE_NAME = 'tbl_catalogtables';
    v_old constant jsonb := to_jsonb(OLD);
    -- What the entry's window edits: a show list's columns are not among them.
    v_edited constant text[] := CASE WHEN v_table
        THEN ARRAY['recno', 'ownernameen', 'tablenameen', 'ownernamefa', 'tablenamefa']
        ELSE ARRAY['drecno', 'refrecno', 'ordinal', 'columnnameen', 'columnnamefa', 'indexfilter'] END;
    v_changed boolean := TG_OP = 'DELETE';
    v_column text;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    FOREACH v_column IN ARRAY v_edited LOOP
        v_changed := v_changed OR (to_jsonb(NEW) -> v_column) IS DISTINCT FROM (v_old -> v_column);
    END LOOP;
    IF v_changed AND v_table AND EXISTS (SELECT 1 FROM Rpt.Tbl_CatalogColumns c
                                    WHERE c.RefRecNo = (v_old ->> 'recno')::integer) THEN
        RAISE EXCEPTION 'برای جدول انتخابی ستون معرفی شده است.' USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    IF v_changed AND NOT v_table
       AND (coalesce((v_old ->> 'reffiltertable')::integer, 0) > 0
            OR EXISTS (SELECT 1 FROM Rpt.Tbl_CatalogColumnItems i WHERE i.RefRecNo = (v_old ->> 'drecno')::integer)) THEN
        RAISE EXCEPTION 'برای ستون انتخابی اطلاعات تکمیلی وارد شده است.' USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Rpt.Trg_Rpt_CatalogDependants() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Rpt_CatalogTables_InUse
    BEFORE UPDATE OR DELETE ON Rpt.Tbl_CatalogTables
    FOR EACH ROW EXECUTE FUNCTION Rpt.Trg_Rpt_CatalogDependants();
CREATE OR REPLACE TRIGGER Trg_Rpt_CatalogColumns_InUse
    BEFORE UPDATE OR DELETE ON Rpt.Tbl_CatalogColumns
    FOR EACH ROW EXECUTE FUNCTION Rpt.Trg_Rpt_CatalogDependants();

COMMENT ON FUNCTION Rpt.Trg_Rpt_CatalogDependants IS
    'Refuses a user role''s change or delete of a catalogued table with columns, or of a catalogued column with coded values or a show list. Trigger function of Trg_Rpt_CatalogTables_InUse and Trg_Rpt_CatalogColumns_InUse.';
COMMENT ON TRIGGER Trg_Rpt_CatalogTables_InUse ON Rpt.Tbl_CatalogTables IS
    'Keeps a catalogued table with columns as it is (the tables window refuses the same).';
COMMENT ON TRIGGER Trg_Rpt_CatalogColumns_InUse ON Rpt.Tbl_CatalogColumns IS
    'Keeps a catalogued column with coded values or a show list as it is (the columns window refuses the same).';
