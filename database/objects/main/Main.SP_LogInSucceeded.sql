-- A log-in whose password the server has just accepted (and whose role its lock-out let in): called on the
-- connection opened under the user's own role, it can only ever speak for that user. The server has just
-- checked the role's password, which a password kept in an old form no longer stands for: that form is
-- dropped, never to be taken over the role's. Returns false when the session's role is no active user of
-- the company.
CREATE OR REPLACE FUNCTION Main.SP_LogInSucceeded(p_company integer)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user_id integer;
BEGIN
    SELECT UserID INTO v_user_id
      FROM Tbl_Main_DefineUser WHERE Company = p_company AND SQLUserName = session_user::text AND Active = 1;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    UPDATE Tbl_Main_DefineUser SET PassWord = NULL, PassWordCheck = NULL
     WHERE Company = p_company AND UserID = v_user_id AND PassWord NOT LIKE '$argon2id$%';
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Main.SP_LogInSucceeded(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_LogInSucceeded(integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_LogInSucceeded IS
    'Confirms a log-in of the session own user and drops an old-form password. Called by the log-in window.';
