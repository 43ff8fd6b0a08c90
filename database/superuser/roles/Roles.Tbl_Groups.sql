-- The installation's roles, made by the superuser before the schema is installed (the installation's role
-- has no CREATEROLE). Roles belong to the whole server, which may hold other installations:
-- - tarvanel_user: every installation's users' roles, the group the schema's grants name;
-- - "<database>_users": this installation's users' roles, which alone with the log-in role and the owner
--   may connect to the database;
-- - tarvanel_logins and "<database>_login": the role client computers connect as before a user's own role
--   is known, in the group the log-in's functions are granted to. Made without the right to log in: a
--   site's administrator gives it a password and LOGIN (README).
-- The names are kept in the step's own table, which the installation's role may not change: a database
-- cloned or renamed keeps the roles it was made with, and the definers grant no other group. The step
-- also closes to every role the functions that make or write large objects (the program keeps none), and
-- warns while the installation's role holds what would let it act as the server's superuser.
SET LOCAL client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS Roles;
REVOKE ALL ON SCHEMA Roles FROM PUBLIC;
CREATE TABLE IF NOT EXISTS Roles.Tbl_Groups (
    Id integer PRIMARY KEY CHECK (Id = 1),
    UsersGroup name NOT NULL,
    LogInRole name NOT NULL
);
REVOKE ALL ON Roles.Tbl_Groups FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION lo_create(oid), lo_creat(integer), lo_from_bytea(oid, bytea),
    lo_put(oid, bigint, bytea), lowrite(integer, bytea) FROM PUBLIC;

DO $$
DECLARE
    v_owner constant text := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database());
    v_groups Roles.Tbl_Groups%ROWTYPE;
    v_role text;
BEGIN
    IF octet_length(current_database() || '_login') > 63 THEN
        RAISE EXCEPTION 'the database name % is too long for its roles'' names (57 characters at most)',
            current_database();
    END IF;
    INSERT INTO Roles.Tbl_Groups VALUES (1, current_database() || '_users', current_database() || '_login')
    ON CONFLICT (Id) DO NOTHING;
    SELECT * INTO v_groups FROM Roles.Tbl_Groups;
    FOREACH v_role IN ARRAY ARRAY['tarvanel_user', 'tarvanel_logins', v_groups.UsersGroup] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_role) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', v_role);
        END IF;
    END LOOP;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_groups.LogInRole) THEN
        EXECUTE format('CREATE ROLE %I NOLOGIN IN ROLE tarvanel_logins', v_groups.LogInRole);
    ELSE
        PERFORM Roles.Fun_RoleKind(v_groups.LogInRole);
        IF NOT pg_has_role(v_groups.LogInRole, 'tarvanel_logins', 'MEMBER') THEN
            EXECUTE format('GRANT tarvanel_logins TO %I', v_groups.LogInRole);
        END IF;
    END IF;
    PERFORM Roles.SP_ResetGroups();
    EXECUTE format('GRANT USAGE ON SCHEMA Roles TO %I', v_owner);
    EXECUTE format('GRANT SELECT ON Roles.Tbl_Groups TO %I', v_owner);
    -- A database restored from a backup has its rows, not the right to connect.
    EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), v_groups.UsersGroup);
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), v_groups.LogInRole);

    IF (SELECT rolcreaterole OR rolsuper FROM pg_roles WHERE rolname = v_owner) THEN
        RAISE WARNING 'the installation role % may make roles: ALTER ROLE % NOCREATEROLE', v_owner, v_owner;
    END IF;
    FOR v_role IN SELECT rolname FROM pg_roles
                   WHERE rolname LIKE 'pg\_%' AND rolname <> 'pg_database_owner' AND pg_has_role(v_owner, oid, 'MEMBER') LOOP
        RAISE WARNING 'the installation role % holds the predefined role %: REVOKE % FROM %', v_owner, v_role,
            v_role, v_owner;
    END LOOP;
END $$;
