-- The issuer of a request is the user who saved it last, as the session says, never a value sent.
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_RequestHead_Issuer()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() THEN
        NEW.IssuantId := Main.Fun_SessionUserID(NEW.Company);
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_RequestHead_Issuer
    BEFORE INSERT OR UPDATE ON Tbl_Exr_RequestFromExchequerHead
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_RequestHead_Issuer();

COMMENT ON FUNCTION dbo.Trg_Exr_RequestHead_Issuer IS
    'Stamps the session''s user as the request''s issuer. Trigger function of Trg_Exr_RequestHead_Issuer.';
COMMENT ON TRIGGER Trg_Exr_RequestHead_Issuer ON Tbl_Exr_RequestFromExchequerHead IS
    'The issuer is the session''s user who wrote the request last.';
