-- The companies' module switches, from which the log-in window lists the modules of the chosen company
-- before a log-in. Only the log-in's roles may call it.
CREATE OR REPLACE FUNCTION Main.Fun_LogInSystems()
RETURNS SETOF Main.Tbl_System LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsLogInRole() THEN
        RAISE EXCEPTION 'only the log-in may read the module switches so' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY SELECT * FROM Main.Tbl_System ORDER BY Company;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_LogInSystems() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_LogInSystems() TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_LogInSystems IS
    'The companies module switches, for the log-in role. Called by TDM_Main::CADO_System before a log-in.';
