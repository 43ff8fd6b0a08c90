-- Minutes a user name must still wait before it may try to log in to the company again from this
-- computer; 0 when it may try now. The lock is the server's own (tarvanel_authguard, which counts the
-- passwords it refused per role and client address): asked on the log-in's connection, from the same
-- address as the user's own connection that follows. A server without the library locks nothing. Only the
-- installation's role and its log-in role, on which the log-in works before anyone has logged in, may call it.
CREATE OR REPLACE FUNCTION Main.Fun_LoginControlUsers(p_company integer, p_user_name text)
RETURNS integer LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_end timestamptz;
BEGIN
    IF to_regprocedure('authguard.fun_lockeduntil(text)') IS NULL THEN
        RETURN 0;
    END IF;
    SELECT max(AuthGuard.Fun_LockedUntil(u.SQLUserName)) INTO v_end
      FROM Tbl_Main_DefineUser u
     WHERE u.Company = p_company AND u.SQLUserName IS NOT NULL
       AND Main.Fun_FoldUserName(u.UserName) = Main.Fun_FoldUserName(coalesce(p_user_name, ''));
    IF v_end IS NULL THEN
        RETURN 0;
    END IF;
    RETURN greatest(1, ceil(extract(epoch FROM v_end - clock_timestamp()) / 60))::integer;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_LoginControlUsers(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_LoginControlUsers(integer, text) TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_LoginControlUsers IS
    'Minutes a user name must still wait after the server locked it out from this address. Called by the log-in window.';
