-- Whether the session runs as a role the log-in works on before a user's own role is known: the
-- installation's own role, or the installation's log-in role (Main.Tbl_Installation), which a site's
-- client computers connect as instead of holding the installation role's password.
CREATE OR REPLACE FUNCTION Main.Fun_IsLogInRole()
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_IsInstallationRole()
        OR EXISTS (SELECT 1 FROM Main.Tbl_Installation WHERE LogInRole = session_user);
END $$;
REVOKE ALL ON FUNCTION Main.Fun_IsLogInRole() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_IsLogInRole() TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_IsLogInRole IS
    'Whether the session is the installation role or its log-in role. Called by the log-in functions.';
