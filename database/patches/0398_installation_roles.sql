-- The installation's own roles, made by the superuser step (database/superuser/roles, Roles.Tbl_Groups),
-- which the installer requires. Roles belong to the whole server, which may hold other installations:
-- - "<database>_users": the group of this installation's users' roles (they join it and tarvanel_user
--   when they are made); with the log-in role and the database's owner the only roles that may connect
--   to this database, so a user's role reaches no other installation's database.
-- - "<database>_login": the role client computers connect as before a user's own role is known. It joins
--   tarvanel_logins, which may run only the log-in's functions (their files grant them) and read the
--   interface's texts. It is made without the right to log in: a site's administrator gives it a password
--   and LOGIN (README); the private local server never uses it.
-- The names are kept here: a database cloned or renamed keeps the roles it was made with.
CREATE TABLE Main.Tbl_Installation (
    Id integer PRIMARY KEY CHECK (Id = 1),
    UsersRole name NOT NULL,
    LogInRole name NOT NULL
);
REVOKE ALL ON Main.Tbl_Installation FROM PUBLIC;

DO $$
DECLARE
    v_users constant text := current_database() || '_users';
    v_login constant text := current_database() || '_login';
    v_role text;
BEGIN
    INSERT INTO Main.Tbl_Installation (Id, UsersRole, LogInRole) VALUES (1, v_users, v_login);

    -- The users' roles join the group through the step's definer, which takes this installation's only.
    FOR v_role IN SELECT DISTINCT u.SQLUserName FROM Tbl_Main_DefineUser u
                    JOIN pg_roles r ON r.rolname = u.SQLUserName
                   WHERE u.SQLUserName LIKE replace(current_database(), '_', '\_') || '\_ts\_%' LOOP
        PERFORM Roles.SP_WriteUserRole(v_role, NULL, NULL);
    END LOOP;

    EXECUTE format('REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), v_users);
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), v_login);
    -- Receiving servers already come in as this server's replication role (Rep.SP_OpenReceiver grants it
    -- the right from now on).
    IF (SELECT count(*) FROM pg_attribute WHERE attrelid = to_regclass('rep.tbl_defineserver')
          AND attname IN ('username', 'self') AND NOT attisdropped) = 2 THEN
        FOR v_role IN EXECUTE 'SELECT DISTINCT s.UserName FROM Rep.Tbl_DefineServer s
                                 JOIN pg_roles r ON r.rolname = s.UserName WHERE s.Self = 1' LOOP
            EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), v_role);
        END LOOP;
    END IF;
END $$;

-- A refused log-in leaves its row in the operation log, as it does through the installation's role: the
-- log-in role may add that row and no other.
GRANT INSERT ON Tbl_Main_ControlUsers TO tarvanel_logins;
CREATE POLICY Pol_LogInRefused ON Tbl_Main_ControlUsers FOR INSERT TO tarvanel_logins
    WITH CHECK (Operation = 'اتصال ناموفق' AND coalesce(UserName, '') = '');

-- What the log-in window shows before anyone has logged in: its own texts, and the schema's level.
GRANT USAGE ON SCHEMA dbo, Main TO tarvanel_logins;
GRANT SELECT ON Tbl_Main_Systemlanguage, Tbl_Main_FormSystems, Tbl_Main_FormComponent, Tbl_Main_ComponentCaption,
    Tbl_Main_ComponentHint, Tbl_Main_ComponentItemCaption, Tbl_Main_FixedPhrasesAndMessages,
    Main.Tbl_SchemaState, Main.Tbl_RunPatch TO tarvanel_logins;
