-- Records a refused log-in of the typed name for the lock-out. Only the connection the log-in works on
-- before anyone has logged in (the installation's role or its log-in role) may call it, so no user can count failures
-- against another; the moment is the server's. On the limit the roles of the company's users of that name
-- may no longer log in at all, through the program or straight to the server, until the lock ends. Rows
-- older than a day are no longer needed and go.
CREATE OR REPLACE FUNCTION Main.SP_LogInFailed(p_company integer, p_user_name text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_key constant text := Main.Fun_FoldUserName(coalesce(p_user_name, ''));
    v_user record;
BEGIN
    DELETE FROM Main.Tbl_LogInAttempts
     WHERE Company = p_company AND NameKey = v_key AND AttemptAt < now() - interval '1 day';
    INSERT INTO Main.Tbl_LogInAttempts (Company, NameKey, Succeeded, RoleName)
    VALUES (p_company, v_key, false, session_user);
    IF Main.Fun_LockOutEnd(p_company, v_key) IS NULL THEN
        RETURN;
    END IF;
    FOR v_user IN
        SELECT u.UserID, u.SQLUserName
          FROM Tbl_Main_DefineUser u
         WHERE u.Company = p_company AND Main.Fun_FoldUserName(u.UserName) = v_key
    LOOP
        INSERT INTO Main.Tbl_LogInLocks (Company, UserID, NameKey) VALUES (p_company, v_user.UserID, v_key)
        ON CONFLICT (Company, UserID) DO UPDATE SET NameKey = EXCLUDED.NameKey;
        IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_user.SQLUserName) THEN
            EXECUTE format('ALTER ROLE %I NOLOGIN', v_user.SQLUserName);
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Main.SP_LogInFailed(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_LogInFailed(integer, text) TO tarvanel_logins;

COMMENT ON FUNCTION Main.SP_LogInFailed IS
    'Records a refused log-in for the lock-out and locks the role on the limit (log-in roles only). Called by the log-in window.';
