-- Minutes a user name must still wait before it may try to log in to the company again; 0 when it may try
-- now (Main.Fun_LockOutEnd). Locks whose time is over are lifted first, so a role the lock-out took the
-- log-in from gets it back at the first log-in through the program after the lock ends. Only the
-- installation's role and its log-in role, on which the log-in works before anyone has logged in, may call it.
CREATE OR REPLACE FUNCTION Main.Fun_LoginControlUsers(p_company integer, p_user_name text)
RETURNS integer LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_end timestamptz;
BEGIN
    PERFORM Main.SP_LiftLockOuts();
    v_end := Main.Fun_LockOutEnd(p_company, Main.Fun_FoldUserName(coalesce(p_user_name, '')));
    IF v_end IS NULL THEN
        RETURN 0;
    END IF;
    RETURN greatest(1, ceil(extract(epoch FROM v_end - now()) / 60))::integer;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_LoginControlUsers(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_LoginControlUsers(integer, text) TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_LoginControlUsers IS
    'Minutes a user name must still wait after repeated failed log-ins, lifting ended locks. Called by the log-in window.';
