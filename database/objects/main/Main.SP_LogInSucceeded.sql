-- Records a log-in whose password the server has just accepted: called on the connection opened under the
-- user's own role, it can only ever speak for that user, whose name it takes from the user's row. While the
-- name is locked out nothing is recorded, so a session that was open before the lock (or one opened
-- straight to the server) cannot clear it. The server has just checked the role's password, which a
-- password kept in an old form no longer stands for: that form is dropped, never to be taken over the
-- role's. Returns false when the session's role is no active user of the company or is locked out.
CREATE OR REPLACE FUNCTION Main.SP_LogInSucceeded(p_company integer)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user record;
    v_key text;
BEGIN
    SELECT UserID, UserName INTO v_user
      FROM Tbl_Main_DefineUser WHERE Company = p_company AND SQLUserName = session_user::text AND Active = 1;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    v_key := Main.Fun_FoldUserName(v_user.UserName);
    IF Main.Fun_LockOutEnd(p_company, v_key) IS NOT NULL
       OR EXISTS (SELECT 1 FROM Main.Tbl_LogInLocks WHERE Company = p_company AND UserID = v_user.UserID) THEN
        RETURN false;
    END IF;
    INSERT INTO Main.Tbl_LogInAttempts (Company, NameKey, Succeeded, RoleName)
    VALUES (p_company, v_key, true, session_user);
    UPDATE Tbl_Main_DefineUser SET PassWord = NULL, PassWordCheck = NULL
     WHERE Company = p_company AND UserID = v_user.UserID AND PassWord NOT LIKE '$argon2id$%';
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Main.SP_LogInSucceeded(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_LogInSucceeded(integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_LogInSucceeded IS
    'Records a log-in of the session own user for the lock-out, unless it is locked out. Called by the log-in window.';
