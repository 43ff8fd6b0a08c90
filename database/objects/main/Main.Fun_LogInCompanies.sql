-- The active companies as the log-in window lists them to anyone before a log-in: key, name and whether it
-- is the primary company, nothing else of a company's row. Only the log-in's roles may call it.
CREATE OR REPLACE FUNCTION Main.Fun_LogInCompanies()
RETURNS TABLE (CompanyID integer, NameCompany text, IsPrimary integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsLogInRole() THEN
        RAISE EXCEPTION 'only the log-in may list the companies so' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY SELECT c.CompanyID, c.NameCompany::text, c.IsPrimary::integer
                   FROM Tbl_Main_DefineCompany c WHERE c.Active = 1 ORDER BY c.CompanyID;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_LogInCompanies() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_LogInCompanies() TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_LogInCompanies IS
    'The active companies key, name and primary mark, for the log-in role. Called by TDM_Main::CADO_Company.';
