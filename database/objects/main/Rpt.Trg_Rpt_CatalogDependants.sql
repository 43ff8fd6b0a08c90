-- The data dictionary's entries that others hang on stay as they are, for every writer but the
-- installation's own role: a table entry with catalogued columns, and a column with coded values or a show
-- list, can be neither changed nor deleted (the dictionary windows refuse the same). The show list itself,
-- kept on the column's own row, is still set and cleared by its window.
CREATE OR REPLACE FUNCTION Rpt.Trg_Rpt_CatalogTables_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Rpt, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF (TG_OP = 'DELETE' OR (NEW.RecNo, NEW.OwnerNameEN, NEW.TableNameEN, NEW.OwnerNameFA, NEW.TableNameFA)
                            IS DISTINCT FROM (OLD.RecNo, OLD.OwnerNameEN, OLD.TableNameEN, OLD.OwnerNameFA, OLD.TableNameFA))
       AND EXISTS (SELECT 1 FROM Rpt.Tbl_CatalogColumns c WHERE c.RefRecNo = OLD.RecNo) THEN
        RAISE EXCEPTION 'برای جدول انتخابی ستون معرفی شده است.' USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Rpt.Trg_Rpt_CatalogTables_InUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Rpt_CatalogTables_InUse
    BEFORE UPDATE OR DELETE ON Rpt.Tbl_CatalogTables
    FOR EACH ROW EXECUTE FUNCTION Rpt.Trg_Rpt_CatalogTables_InUse();

CREATE OR REPLACE FUNCTION Rpt.Trg_Rpt_CatalogColumns_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Rpt, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF (TG_OP = 'DELETE' OR (NEW.DRecNo, NEW.RefRecNo, NEW.Ordinal, NEW.ColumnNameEN, NEW.ColumnNameFA, NEW.IndexFilter)
                            IS DISTINCT FROM (OLD.DRecNo, OLD.RefRecNo, OLD.Ordinal, OLD.ColumnNameEN, OLD.ColumnNameFA, OLD.IndexFilter))
       AND (coalesce(OLD.RefFilterTable, 0) > 0
            OR EXISTS (SELECT 1 FROM Rpt.Tbl_CatalogColumnItems i WHERE i.RefRecNo = OLD.DRecNo)) THEN
        RAISE EXCEPTION 'برای ستون انتخابی اطلاعات تکمیلی وارد شده است.' USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Rpt.Trg_Rpt_CatalogColumns_InUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Rpt_CatalogColumns_InUse
    BEFORE UPDATE OR DELETE ON Rpt.Tbl_CatalogColumns
    FOR EACH ROW EXECUTE FUNCTION Rpt.Trg_Rpt_CatalogColumns_InUse();

COMMENT ON FUNCTION Rpt.Trg_Rpt_CatalogTables_InUse IS
    'Refuses a user role''s change or delete of a catalogued table that has catalogued columns. Trigger function of Trg_Rpt_CatalogTables_InUse.';
COMMENT ON TRIGGER Trg_Rpt_CatalogTables_InUse ON Rpt.Tbl_CatalogTables IS
    'Keeps a catalogued table with columns as it is (the tables window refuses the same).';
COMMENT ON FUNCTION Rpt.Trg_Rpt_CatalogColumns_InUse IS
    'Refuses a user role''s change or delete of a catalogued column that has coded values or a show list. Trigger function of Trg_Rpt_CatalogColumns_InUse.';
COMMENT ON TRIGGER Trg_Rpt_CatalogColumns_InUse ON Rpt.Tbl_CatalogColumns IS
    'Keeps a catalogued column with coded values or a show list as it is (the columns window refuses the same).';
