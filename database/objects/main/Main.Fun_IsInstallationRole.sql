-- Whether the session runs under the installation's own role (the owner of the database, or a member of
-- it), which alone may do what happens before anyone has logged in. The server's role pg_database_owner
-- has the database's owner as its member, so the question needs no read of pg_database: PL/pgSQL then
-- evaluates it as a plain expression, with no plan (the read's plan was made again at about a third of
-- the calls, a dozen calls a save, some of them under the numbering lock).
CREATE OR REPLACE FUNCTION Main.Fun_IsInstallationRole()
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN pg_catalog.pg_has_role(session_user, 'pg_database_owner', 'MEMBER');
END $$;

COMMENT ON FUNCTION Main.Fun_IsInstallationRole IS
    'Whether the session runs as the installation role. Called by the rights checks of the administration functions and triggers.';
