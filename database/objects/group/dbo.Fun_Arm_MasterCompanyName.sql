-- The name of the head company of the session's company group, which every member's windows show.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_MasterCompanyName(p_company integer)
RETURNS varchar LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT c.NameCompany FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = dbo.Fun_Arm_GetMasterCompany(p_company));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_MasterCompanyName(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_MasterCompanyName(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_MasterCompanyName IS
    'The head company''s name of the session company. Called by the company tree and the standard-coding window.';
