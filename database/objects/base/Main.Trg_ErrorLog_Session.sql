-- A line of the error log written by a user's role names that user and company, whatever the client
-- sends; lines of the installation's role keep what it gives.
CREATE OR REPLACE FUNCTION Main.Trg_ErrorLog_Session()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() THEN
        SELECT u.UserID, u.Company INTO NEW.UserID, NEW.Company
          FROM dbo.Tbl_Main_DefineUser u WHERE u.SQLUserName = session_user::text AND u.Active = 1;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_ErrorLog_Session
    BEFORE INSERT OR UPDATE ON Main.Tbl_ErrorLog
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_ErrorLog_Session();

COMMENT ON FUNCTION Main.Trg_ErrorLog_Session IS
    'Stamps the session user and company on a line of Main.Tbl_ErrorLog. Trigger function of Trg_ErrorLog_Session.';
COMMENT ON TRIGGER Trg_ErrorLog_Session ON Main.Tbl_ErrorLog IS
    'A user role logs errors only under its own user and company.';
