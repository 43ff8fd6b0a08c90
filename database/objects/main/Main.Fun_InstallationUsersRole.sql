-- The group of this installation's users' roles, which alone with the log-in role and the owner may connect
-- to the database (Main.Tbl_Installation). A database restored on another server finds its group missing:
-- it is made again, with the right to connect.
CREATE OR REPLACE FUNCTION Main.Fun_InstallationUsersRole()
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_group text := (SELECT UsersRole FROM Main.Tbl_Installation);
BEGIN
    IF v_group IS NULL THEN
        RAISE EXCEPTION 'the installation has no users'' group: run the installer' USING ERRCODE = 'undefined_object';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_group) THEN
        EXECUTE format('CREATE ROLE %I NOLOGIN', v_group);
        EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), v_group);
    END IF;
    RETURN v_group;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_InstallationUsersRole() FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_InstallationUsersRole IS
    'The installation users group role, made again when missing. Called by Main.SP_WriteUserAndRole and Main.SP_DefineFirstAdministrator.';
