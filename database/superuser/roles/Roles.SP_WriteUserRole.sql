-- Makes or changes a user's own role (Roles.Fun_RoleKind): made when missing, in the users' groups
-- tarvanel_user and "<database>_users" and no other; p_login gives or takes the log-in (an inactive or
-- locked user), p_verifier sets the password, each left as it is where null. The installation's log-in
-- role takes the same two changes through Roles.SP_WriteLogInRole alone, so that no user's row naming it
-- reaches it here. A password comes only as a SCRAM verifier, which the message of a refusal never
-- repeats. Only the installation's role may call it: it makes no role itself (it has no CREATEROLE, which
-- on this server could grant the predefined roles that run programs on the host).
SET LOCAL client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS Roles;
CREATE OR REPLACE FUNCTION Roles.SP_WriteUserRole(p_role text, p_login boolean, p_verifier text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_kind constant text := Roles.Fun_RoleKind(p_role);
    v_group text;
BEGIN
    IF v_kind <> 'user' THEN
        RAISE EXCEPTION 'the role % is no user''s role', p_role USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Roles.Fun_CheckVerifier(p_verifier);
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_role) THEN
        EXECUTE format('CREATE ROLE %I NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS INHERIT %s',
                       p_role, CASE WHEN p_login THEN 'LOGIN' ELSE 'NOLOGIN' END);
    ELSIF p_login IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I %s', p_role, CASE WHEN p_login THEN 'LOGIN' ELSE 'NOLOGIN' END);
    END IF;
    IF p_verifier IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I PASSWORD %L', p_role, p_verifier);
    END IF;
    FOR v_group IN SELECT g FROM unnest(ARRAY['tarvanel_user', (SELECT UsersGroup::text FROM Roles.Tbl_Groups)]) g
                    WHERE NOT pg_has_role(p_role, g, 'MEMBER') LOOP
        EXECUTE format('GRANT %I TO %I', v_group, p_role);
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Roles.SP_WriteUserRole(text, boolean, text) FROM PUBLIC;
DO $$ BEGIN
    EXECUTE format('GRANT EXECUTE ON FUNCTION Roles.SP_WriteUserRole(text, boolean, text) TO %I',
                   (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()));
END $$;

COMMENT ON FUNCTION Roles.SP_WriteUserRole IS
    'Makes or changes a user role (log-in, SCRAM password, the users groups). Called by the user functions of the installation role.';
