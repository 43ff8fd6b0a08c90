-- A cost driver supplied with the system is renamed but never deleted, by any writer; nor does a user turn a
-- driver into one or back.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_DefaultPortion() RETURNS trigger
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' AND OLD.IsDefault = 1 THEN
        RAISE EXCEPTION 'اطلاعات انتخابی پیش فرض سیستم بوده و قابل حذف نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.IsDefault IS DISTINCT FROM OLD.IsDefault
       OR TG_OP = 'INSERT' AND NEW.IsDefault = 1 THEN
        RAISE EXCEPTION 'permission denied: a driver of the system' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS Trg_Cos_DefaultPortion ON dbo.Tbl_Cos_DefinePortion;
CREATE TRIGGER Trg_Cos_DefaultPortion AFTER INSERT OR UPDATE OR DELETE ON dbo.Tbl_Cos_DefinePortion
    FOR EACH ROW EXECUTE FUNCTION dbo.Fun_Cos_DefaultPortion();

COMMENT ON FUNCTION dbo.Fun_Cos_DefaultPortion IS
    'Keeps the system''s cost drivers. Trigger of Tbl_Cos_DefinePortion.';
COMMENT ON TRIGGER Trg_Cos_DefaultPortion ON dbo.Tbl_Cos_DefinePortion IS
    'Refuses deleting a system driver and marking one.';
