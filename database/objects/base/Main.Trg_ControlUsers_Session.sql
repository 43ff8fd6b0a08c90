-- A line of the operation log written by a user's role names that user, and the server's time of writing,
-- whatever the client sends: no user can enter history in another's name or at another time. Lines of the
-- installation's role (a refused log-in, told before anyone is logged in) keep what it gives.
CREATE OR REPLACE FUNCTION Main.Trg_ControlUsers_Session()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() THEN
        SELECT u.UserName INTO NEW.UserName
          FROM dbo.Tbl_Main_DefineUser u WHERE u.SQLUserName = session_user::text AND u.Active = 1;
        NEW.LoggedAt := now();
        NEW.TimeOperation := to_char(localtimestamp, 'HH24:MI:SS');
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_ControlUsers_Session
    BEFORE INSERT OR UPDATE ON Tbl_Main_ControlUsers
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_ControlUsers_Session();

COMMENT ON FUNCTION Main.Trg_ControlUsers_Session IS
    'Stamps the session user and the time on a line of Tbl_Main_ControlUsers. Trigger function of Trg_ControlUsers_Session.';
COMMENT ON TRIGGER Trg_ControlUsers_Session ON Tbl_Main_ControlUsers IS
    'A user role logs operations only under its own user name.';
