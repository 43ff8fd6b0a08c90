-- The installation's log-in role (Roles.Tbl_Groups), which client computers connect as: given or refused
-- the log-in (p_login) and given a password (p_verifier, a SCRAM verifier only), each left as it is where
-- null. Returns the role's name. Only the installation's role may call it (the installer's
-- --log-in-password).
SET LOCAL client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS Roles;
CREATE OR REPLACE FUNCTION Roles.SP_WriteLogInRole(p_login boolean, p_verifier text)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_role constant text := (SELECT LogInRole::text FROM Roles.Tbl_Groups);
BEGIN
    IF v_role IS NULL OR Roles.Fun_RoleKind(v_role) <> 'login'
       OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_role) THEN
        RAISE EXCEPTION 'the log-in role % is made by the superuser step database/superuser/roles', v_role
            USING ERRCODE = 'undefined_object';
    END IF;
    PERFORM Roles.Fun_CheckVerifier(p_verifier);
    IF p_login IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I %s', v_role, CASE WHEN p_login THEN 'LOGIN' ELSE 'NOLOGIN' END);
    END IF;
    IF p_verifier IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I PASSWORD %L', v_role, p_verifier);
    END IF;
    RETURN v_role;
END $$;
REVOKE ALL ON FUNCTION Roles.SP_WriteLogInRole(boolean, text) FROM PUBLIC;
DO $$ BEGIN
    EXECUTE format('GRANT EXECUTE ON FUNCTION Roles.SP_WriteLogInRole(boolean, text) TO %I',
                   (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()));
END $$;

COMMENT ON FUNCTION Roles.SP_WriteLogInRole IS
    'Gives the installation log-in role its log-in and SCRAM password. Called by tarvanel-dbsetup --log-in-password.';
