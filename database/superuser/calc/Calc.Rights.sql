-- Who may run the calculation functions: the installation's role (the database's owner, which owns the
-- definers that call them and whose installer checks the module's build) and the users' group
-- tarvanel_user; never PUBLIC, and so never the log-in role whose password every client computer holds.
-- Any other grant goes. The step's last file: it runs before the schema is installed, when the group may
-- not exist yet (the owner alone is granted then), and again once it is installed and after each update.
SET LOCAL client_min_messages = warning;
DO $$
DECLARE
    v_owner constant name := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database());
    v_allowed name[] := ARRAY[v_owner];
    v_grantees text;
    v_function regprocedure;
    v_other name;
BEGIN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tarvanel_user' AND NOT rolcanlogin) THEN
        v_allowed := v_allowed || 'tarvanel_user'::name;
    END IF;
    v_grantees := (SELECT string_agg(quote_ident(r), ', ') FROM unnest(v_allowed) r);
    REVOKE ALL ON SCHEMA Calc FROM PUBLIC;
    EXECUTE format('GRANT USAGE ON SCHEMA Calc TO %s', v_grantees);
    FOR v_function IN SELECT p.oid FROM pg_proc p WHERE p.pronamespace = 'calc'::regnamespace LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', v_function);
        FOR v_other IN SELECT r.rolname FROM pg_proc p CROSS JOIN LATERAL aclexplode(p.proacl) a
                         JOIN pg_roles r ON r.oid = a.grantee
                        WHERE p.oid = v_function AND r.oid <> p.proowner AND r.rolname <> ALL (v_allowed) LOOP
            EXECUTE format('REVOKE ALL ON FUNCTION %s FROM %I', v_function, v_other);
        END LOOP;
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %s', v_function, v_grantees);
    END LOOP;
END $$;
