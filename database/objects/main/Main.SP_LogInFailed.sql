-- Records a refused log-in of the typed name for the lock-out. Only the connection the log-in works on
-- before anyone has logged in (the installation's role) may call it, so no user can count failures
-- against another; the moment is the server's. Rows older than a day are no longer needed and go.
CREATE OR REPLACE FUNCTION Main.SP_LogInFailed(p_company integer, p_user_name text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_key constant text := Main.Fun_FoldUserName(coalesce(p_user_name, ''));
BEGIN
    DELETE FROM Main.Tbl_LogInAttempts
     WHERE Company = p_company AND NameKey = v_key AND AttemptAt < now() - interval '1 day';
    INSERT INTO Main.Tbl_LogInAttempts (Company, NameKey, Succeeded, RoleName)
    VALUES (p_company, v_key, false, session_user);
END $$;
REVOKE ALL ON FUNCTION Main.SP_LogInFailed(integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_LogInFailed IS
    'Records a refused log-in for the lock-out (installation role only). Called by the log-in window.';
