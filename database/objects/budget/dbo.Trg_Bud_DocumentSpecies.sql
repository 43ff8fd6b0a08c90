-- The budget voucher kinds' rules for every writer but the installation: users add (with the right 451) and
-- delete only their own kinds (NoDelete 0), never renumber a kind nor make one a system kind, and a kind a
-- budget voucher of the company carries stays. The system kinds a new company is given pass.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_DocumentSpecies()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    -- A company's system kinds come with it, whoever creates it; a user's own kind needs the kinds' right.
    IF TG_OP = 'INSERT' AND NEW.NoDelete <> 0
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_SystemDocumentSpecies s WHERE s.RecNo = NEW.RecNo) THEN
        RAISE EXCEPTION 'نوع سند سیستمی فقط توسط سیستم ایجاد می شود' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'INSERT' AND NEW.NoDelete = 0 AND NOT Main.Fun_HasRight(451) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.RecNo <> OLD.RecNo OR NEW.Company <> OLD.Company OR NEW.NoDelete <> OLD.NoDelete) THEN
        RAISE EXCEPTION 'کد نوع سند قابل تغییر نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF OLD.NoDelete = 1 THEN
            RAISE EXCEPTION 'نوع سند جزء اسناد سيستمي مي باشد و قابل حذف نمي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Bud_HeadDocumentAccounting h
                    WHERE h.Company = OLD.Company AND h.CodeDocumentSpecies = OLD.RecNo) THEN
            RAISE EXCEPTION 'امکان حذف وجود ندارد' USING ERRCODE = 'foreign_key_violation';
        END IF;
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_DocumentSpecies
    BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Bud_DefineDocumentSpecies
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_DocumentSpecies();

COMMENT ON FUNCTION dbo.Trg_Bud_DocumentSpecies IS
    'Keeps the system budget voucher kinds and the kinds in use for every writer.';
COMMENT ON TRIGGER Trg_Bud_DocumentSpecies ON dbo.Tbl_Bud_DefineDocumentSpecies IS
    'System kinds and kinds in use stay; numbers never change.';
