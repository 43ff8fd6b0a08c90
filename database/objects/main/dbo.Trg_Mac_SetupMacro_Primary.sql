-- Import templates are made and deleted in the primary company only; the other companies edit what it
-- made. Held for every writer but the installation's role.
CREATE OR REPLACE FUNCTION dbo.Trg_Mac_SetupMacro_Primary()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT EXISTS (
        SELECT 1 FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = v_company AND c.IsPrimary = 1) THEN
        RAISE EXCEPTION 'اين رکورد قابل % نمي باشد.', CASE WHEN TG_OP = 'DELETE' THEN 'حذف' ELSE 'ایجاد' END
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Mac_SetupMacro_Primary
    BEFORE INSERT OR DELETE ON Tbl_Mac_SetupMacro
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Mac_SetupMacro_Primary();

COMMENT ON FUNCTION dbo.Trg_Mac_SetupMacro_Primary IS
    'Trigger function of Trg_Mac_SetupMacro_Primary.';
COMMENT ON TRIGGER Trg_Mac_SetupMacro_Primary ON Tbl_Mac_SetupMacro IS
    'Import templates are made and deleted in the primary company only.';
