-- A new guarantee kind takes its code from the kinds' key counter (the window types only the title); a
-- kind keeps its code and company.
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_WarrantyKind_Key()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF coalesce(NEW.Id, 0) <= 0 THEN
            NEW.Id := Main.Fun_TakeKeys(NEW.Company, 'dbo', 'Tbl_Exr_WarrantyKind');
        END IF;
    ELSIF NEW.Id IS DISTINCT FROM OLD.Id OR NEW.Company IS DISTINCT FROM OLD.Company THEN
        RAISE EXCEPTION 'کد نوع ضمانت نامه قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    NEW.Title := btrim(NEW.Title);
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Exr_WarrantyKind_Key() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Exr_WarrantyKind_Key
    BEFORE INSERT OR UPDATE ON Tbl_Exr_WarrantyKind
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_WarrantyKind_Key();

COMMENT ON FUNCTION dbo.Trg_Exr_WarrantyKind_Key IS
    'Gives a new guarantee kind its code and keeps it. Trigger function of Trg_Exr_WarrantyKind_Key.';
COMMENT ON TRIGGER Trg_Exr_WarrantyKind_Key ON Tbl_Exr_WarrantyKind IS
    'The code of a guarantee kind comes from the database.';
