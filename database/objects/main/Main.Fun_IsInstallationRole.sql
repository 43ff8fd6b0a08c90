-- Whether the session runs under the installation's own role (the owner of the database, or a member of
-- it), which alone may do what happens before anyone has logged in.
CREATE OR REPLACE FUNCTION Main.Fun_IsInstallationRole()
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT pg_has_role(session_user, d.datdba, 'MEMBER')
                       FROM pg_database d WHERE d.datname = current_database()), false)
$$;

COMMENT ON FUNCTION Main.Fun_IsInstallationRole IS
    'Whether the session runs as the installation role. Called by the rights checks of the administration functions and triggers.';
