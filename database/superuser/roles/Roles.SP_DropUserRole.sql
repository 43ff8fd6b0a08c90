-- Drops a user's own role (Roles.Fun_RoleKind) where it exists; the log-in role and every other role are
-- refused. Only the installation's role may call it.
SET LOCAL client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS Roles;
CREATE OR REPLACE FUNCTION Roles.SP_DropUserRole(p_role text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF Roles.Fun_RoleKind(p_role) <> 'user' THEN
        RAISE EXCEPTION 'the role % is no user''s role', p_role USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_role) THEN
        EXECUTE format('DROP ROLE %I', p_role);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Roles.SP_DropUserRole(text) FROM PUBLIC;
DO $$ BEGIN
    EXECUTE format('GRANT EXECUTE ON FUNCTION Roles.SP_DropUserRole(text) TO %I',
                   (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()));
END $$;

COMMENT ON FUNCTION Roles.SP_DropUserRole IS
    'Drops a user role of this installation. Called by Main.SP_DeleteUserAndRole.';
