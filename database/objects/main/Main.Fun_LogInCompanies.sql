-- The active companies as the log-in window lists them to anyone before a log-in: key, name, whether it
-- is the primary company and its group's head (a refusal in a member company says where its users are
-- made), nothing else of a company's row. Only the log-in's roles may call it.
DROP FUNCTION IF EXISTS Main.Fun_LogInCompanies();
CREATE FUNCTION Main.Fun_LogInCompanies()
RETURNS TABLE (CompanyID integer, NameCompany text, IsPrimary integer, Parent integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsLogInRole() THEN
        RAISE EXCEPTION 'only the log-in may list the companies so' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY SELECT c.CompanyID, c.NameCompany::text, c.IsPrimary::integer, c.Parent::integer
                   FROM Tbl_Main_DefineCompany c WHERE c.Active = 1 ORDER BY c.CompanyID;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_LogInCompanies() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_LogInCompanies() TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_LogInCompanies IS
    'The active companies key, name, primary mark and group head, for the log-in role. Called by TDM_Main::CADO_Company.';
