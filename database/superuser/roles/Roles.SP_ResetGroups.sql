-- The server-wide group of every installation's users (tarvanel_user), that of the log-in roles
-- (tarvanel_logins) and this installation's users' group: NOLOGIN without a password and without any
-- attribute past that. A member may SET ROLE to a group and give it a password, which PostgreSQL 15
-- cannot stop; the installer calls this at every run and the site check fails on such a password.
-- Returns how many groups were set right. Only the installation's role may call it.
SET LOCAL client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS Roles;
CREATE OR REPLACE FUNCTION Roles.SP_ResetGroups()
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_group text;
    v_reset integer := 0;
BEGIN
    FOR v_group IN
        SELECT a.rolname FROM pg_authid a
         WHERE a.rolname IN ('tarvanel_user', 'tarvanel_logins', (SELECT UsersGroup FROM Roles.Tbl_Groups))
           AND (a.rolpassword IS NOT NULL OR a.rolcanlogin OR a.rolsuper OR a.rolcreaterole OR a.rolcreatedb
                OR a.rolreplication OR a.rolbypassrls)
    LOOP
        EXECUTE format('ALTER ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS '
                       'PASSWORD NULL', v_group);
        v_reset := v_reset + 1;
    END LOOP;
    RETURN v_reset;
END $$;
REVOKE ALL ON FUNCTION Roles.SP_ResetGroups() FROM PUBLIC;
DO $$ BEGIN
    EXECUTE format('GRANT EXECUTE ON FUNCTION Roles.SP_ResetGroups() TO %I',
                   (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()));
END $$;

COMMENT ON FUNCTION Roles.SP_ResetGroups IS
    'Takes any password and log-in from the users and log-in groups. Called by the installer (SchemaPatchRunner).';
