-- Records a log-in whose password the server has just accepted: called on the connection opened under the
-- user's own role, it can only ever speak for that user, whose name it takes from the user's row.
-- Returns false when the session's role is no active user of the company.
CREATE OR REPLACE FUNCTION Main.SP_LogInSucceeded(p_company integer)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
BEGIN
    SELECT UserName INTO v_name
      FROM Tbl_Main_DefineUser WHERE Company = p_company AND SQLUserName = session_user::text AND Active = 1;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    INSERT INTO Main.Tbl_LogInAttempts (Company, NameKey, Succeeded, RoleName)
    VALUES (p_company, Main.Fun_FoldUserName(v_name), true, session_user);
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Main.SP_LogInSucceeded(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_LogInSucceeded(integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_LogInSucceeded IS
    'Records a log-in of the session own user for the lock-out. Called by the log-in window.';
