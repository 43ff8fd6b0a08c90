-- Currencies are added and removed by the primary company only; the others change the ones they have.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_DefineValuta_Primary()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = v_company AND c.IsPrimary = 1) THEN
        RAISE EXCEPTION 'فقط شرکت اصلی می تواند ارز تعریف یا حذف کند' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_DefineValuta_Primary BEFORE INSERT OR DELETE ON Tbl_Bud_DefineValuta
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_DefineValuta_Primary();

COMMENT ON FUNCTION dbo.Trg_Bud_DefineValuta_Primary IS 'Trigger function of Trg_Bud_DefineValuta_Primary.';
COMMENT ON TRIGGER Trg_Bud_DefineValuta_Primary ON Tbl_Bud_DefineValuta IS
    'Only the primary company adds or deletes budget currencies.';
