-- The company's settings change only for a user who holds the edit right of the settings (28) in that
-- company, or for the installation's own role; a user's role cannot skip the window's check.
CREATE OR REPLACE FUNCTION Main.Trg_Main_SystemManagerRight()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NEW;
    END IF;
    IF NOT EXISTS (SELECT 1
                     FROM dbo.Tbl_Main_DefineUser u
                     JOIN dbo.Tbl_Main_DefineAccessUser a ON a.Company = u.Company AND a.UserID = u.UserID
                    WHERE u.SQLUserName = session_user::text AND u.Active = 1 AND u.Company = NEW.Company
                      AND a.StateIndex = 28) THEN
        RAISE EXCEPTION 'permission denied: right 28 of company % is not held', NEW.Company
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_SystemManagerRight
    BEFORE INSERT OR UPDATE ON Main.Tbl_SystemManager
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_SystemManagerRight();

COMMENT ON FUNCTION Main.Trg_Main_SystemManagerRight IS
    'Trigger function of Trg_Main_SystemManagerRight.';
COMMENT ON TRIGGER Trg_Main_SystemManagerRight ON Main.Tbl_SystemManager IS
    'Company settings change only with right 28 in that company, or for the installation role.';
