-- The companies of the session's group tree (the session's company and those below it; for the
-- installation's role, p_company's), with their columns: the tree windows list them, which a user's role
-- could not read itself beyond its own company.
DROP FUNCTION IF EXISTS dbo.Fun_Arm_CompanyList(integer);
CREATE FUNCTION dbo.Fun_Arm_CompanyList(p_company integer)
RETURNS SETOF Tbl_Main_DefineCompany LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT c.* FROM Tbl_Main_DefineCompany c
                  WHERE c.CompanyID = ANY (dbo.Fun_Arm_GetCompanyChilds(
                            CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END))
                  ORDER BY c.CompanyID;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_CompanyList(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_CompanyList(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_CompanyList IS
    'The companies of the session''s group tree. Called by the company tree and the users'' rights window.';
