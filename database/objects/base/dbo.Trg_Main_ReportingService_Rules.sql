-- The report catalogue's rules for every writer but the installation: an entry marked NoDelete, or a folder
-- that still holds entries (they would be lost from the tree), is never deleted; users neither mark nor
-- unmark entries NoDelete, nor renumber one.
CREATE OR REPLACE FUNCTION dbo.Trg_Main_ReportingService_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF coalesce(OLD.NoDelete, 0) <> 0
           OR EXISTS (SELECT 1 FROM dbo.Tbl_Main_ReportingService c
                       WHERE c.Company = OLD.Company AND c.Parent = OLD.RecNo) THEN
            RAISE EXCEPTION 'این رکورد قابل حذف نمیباشد .' USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' AND coalesce(NEW.NoDelete, 0) <> 0
       OR TG_OP = 'UPDATE' AND (coalesce(NEW.NoDelete, 0) <> coalesce(OLD.NoDelete, 0)
                                OR NEW.RecNo <> OLD.RecNo OR NEW.Company <> OLD.Company) THEN
        RAISE EXCEPTION 'این رکورد قابل تغییر نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_ReportingService_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Main_ReportingService
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Main_ReportingService_Rules();

COMMENT ON FUNCTION dbo.Trg_Main_ReportingService_Rules IS
    'Keeps the report catalogue''s protected entries and folders with entries for every writer.';
COMMENT ON TRIGGER Trg_Main_ReportingService_Rules ON dbo.Tbl_Main_ReportingService IS
    'NoDelete entries and folders with entries stay; NoDelete and numbers are the installation''s.';
