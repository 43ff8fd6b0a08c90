-- What a role named to the roles' definers is to this installation: 'user' for a user's own role
-- ("<database>_ts_<company>_<user>" of this very database), 'login' for the installation's log-in role;
-- anything else is refused, and so is an existing role that is a superuser, may make roles or databases,
-- replicate or pass row security, or belongs to any role but the installation's groups (as a member or
-- with the right to grant them). Not a definer: only the definers of this step call it, as the superuser.
SET LOCAL client_min_messages = warning; -- the schema made by the step's first file
CREATE SCHEMA IF NOT EXISTS Roles;
CREATE OR REPLACE FUNCTION Roles.Fun_RoleKind(p_role text)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_prefix constant text := current_database() || '_ts_';
    v_groups record;
    v_kind text;
    v_role pg_roles%ROWTYPE;
BEGIN
    SELECT UsersGroup::text AS users, LogInRole::text AS login INTO v_groups FROM Roles.Tbl_Groups;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'the database has no groups of its own: run the superuser step database/superuser/roles'
            USING ERRCODE = 'undefined_object';
    END IF;
    -- A longer name would be cut to another one by the server.
    IF octet_length(p_role) <= 63 AND left(p_role, length(v_prefix)) = v_prefix
       AND substr(p_role, length(v_prefix) + 1) ~ '^[0-9]+_[0-9]+$' THEN
        v_kind := 'user';
    ELSIF p_role = v_groups.login THEN
        v_kind := 'login';
    ELSE
        RAISE EXCEPTION 'the role % is not a role of this installation''s users', p_role
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO v_role FROM pg_roles WHERE rolname = p_role;
    IF NOT FOUND THEN
        RETURN v_kind;
    END IF;
    IF v_role.rolsuper OR v_role.rolcreaterole OR v_role.rolcreatedb OR v_role.rolreplication
       OR v_role.rolbypassrls THEN
        RAISE EXCEPTION 'the role % holds attributes no user''s role has', p_role
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                WHERE m.member = v_role.oid
                  AND (m.admin_option OR g.rolname <> ALL (CASE v_kind WHEN 'user'
                           THEN ARRAY['tarvanel_user', v_groups.users] ELSE ARRAY['tarvanel_logins'] END))) THEN
        RAISE EXCEPTION 'the role % belongs to roles other than the installation''s groups', p_role
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN v_kind;
END $$;
REVOKE ALL ON FUNCTION Roles.Fun_RoleKind(text) FROM PUBLIC;

COMMENT ON FUNCTION Roles.Fun_RoleKind IS
    'user or login for a role the roles definers may act on, else refused. Called by the definers of the roles step.';
