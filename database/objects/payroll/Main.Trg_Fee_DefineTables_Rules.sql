-- A score table keeps its company and, while it has values, its title; one with values or one a score item
-- looks its values up in is not deleted: for every writer.
CREATE OR REPLACE FUNCTION Main.Trg_Fee_DefineTables_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        NEW.TblName := btrim(NEW.TblName);
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.TblSystem IS DISTINCT FROM OLD.TblSystem THEN
        RAISE EXCEPTION 'جدول امتیاز به شرکت دیگری منتقل نمی شود' USING ERRCODE = 'restrict_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.TblName IS DISTINCT FROM OLD.TblName
       AND EXISTS (SELECT 1 FROM Main.Tbl_FormsData f WHERE f.Company = OLD.TblSystem AND f.RefTable = OLD.ID) THEN
        RAISE EXCEPTION 'عنوان جدول دارای آیتم قابل تغییر نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM Main.Tbl_FormsData f WHERE f.Company = OLD.TblSystem AND f.RefTable = OLD.ID) THEN
            RAISE EXCEPTION 'رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد'
                USING ERRCODE = 'restrict_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster m
                    WHERE m.Company = OLD.TblSystem AND m.INTypeIndex = 11 AND m.LinkedCodingTable = OLD.ID) THEN
            RAISE EXCEPTION 'از این جدول در عوامل حقوقی امتیازی استفاده شده است و قابل حذف نمی باشد'
                USING ERRCODE = 'restrict_violation';
        END IF;
        -- A value saved at the same moment is held off by its foreign key.
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_Fee_DefineTables_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DefineTables_Rules BEFORE INSERT OR UPDATE OR DELETE ON Main.Tbl_DefineTables
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Fee_DefineTables_Rules();

COMMENT ON FUNCTION Main.Trg_Fee_DefineTables_Rules IS
    'Keeps a score table''s company, its title while it has values, and a table with values or named by a score item from deletion. Trigger function of Trg_Fee_DefineTables_Rules.';
COMMENT ON TRIGGER Trg_Fee_DefineTables_Rules ON Main.Tbl_DefineTables IS
    'A score table with values or used by a score item is not deleted (Main.Trg_Fee_DefineTables_Rules).';
