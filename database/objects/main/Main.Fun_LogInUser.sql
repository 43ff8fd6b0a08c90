-- The user of the company whose name, in its one folded form, is the typed one: what the log-in needs to
-- let the server check the password (the user's role) and nothing more; no row when there is none. With
-- p_user_name null, one row when the database has any user at all (a fresh one has none). Only the log-in's
-- roles may call it.
CREATE OR REPLACE FUNCTION Main.Fun_LogInUser(p_company integer, p_user_name text)
RETURNS TABLE (UserID integer, UserName text, Active integer, SQLUserName text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsLogInRole() THEN
        RAISE EXCEPTION 'only the log-in may look a user up so' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_user_name IS NULL THEN
        RETURN QUERY SELECT NULL::integer, NULL::text, NULL::integer, NULL::text
                      WHERE EXISTS (SELECT 1 FROM Tbl_Main_DefineUser);
        RETURN;
    END IF;
    RETURN QUERY SELECT u.UserID, u.UserName::text, u.Active::integer, u.SQLUserName::text
                   FROM Tbl_Main_DefineUser u
                  WHERE u.Company = p_company AND Main.Fun_FoldUserName(u.UserName) = Main.Fun_FoldUserName(p_user_name)
                  ORDER BY u.UserID LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_LogInUser(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_LogInUser(integer, text) TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_LogInUser IS
    'The typed user key, state and role, or whether any user exists, for the log-in role. Called by the log-in window.';
