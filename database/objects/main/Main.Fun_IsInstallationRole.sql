-- Whether the session runs under the installation's own role (the owner of the database, or a member of
-- it), which alone may do what happens before anyone has logged in. PL/pgSQL keeps its plan for the
-- session: as SQL it could not be inlined and was planned again at every call (a dozen calls a save, some
-- of them under the numbering lock).
CREATE OR REPLACE FUNCTION Main.Fun_IsInstallationRole()
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT pg_has_role(session_user, d.datdba, 'MEMBER')
                       FROM pg_catalog.pg_database d WHERE d.datname = current_database()), false);
END $$;

COMMENT ON FUNCTION Main.Fun_IsInstallationRole IS
    'Whether the session runs as the installation role. Called by the rights checks of the administration functions and triggers.';
