-- The name of the head company of a company of the session's tree (the session's company or one below it),
-- which every member's windows show and the company tree shows for the company at hand. A company below has
-- its head within the tree or shares the session's.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_MasterCompanyName(p_company integer)
RETURNS varchar LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND NOT coalesce(p_company = ANY (dbo.Fun_Arm_GetCompanyChilds(Main.Fun_SessionCompany())), false) THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT c.NameCompany FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = dbo.Fun_Arm_GetMasterCompany(p_company));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_MasterCompanyName(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_MasterCompanyName(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_MasterCompanyName IS
    'The head company''s name of a company of the session''s tree. Called by the company tree and the standard-coding window.';
