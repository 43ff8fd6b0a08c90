-- The name of a company of the session's company group (null for any other), which the group's lists
-- show beside a member's voucher although the reader's role reads only its own company's row.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_GroupCompanyName(p_company integer)
RETURNS varchar LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND NOT p_company = ANY (dbo.Fun_Arm_GroupCompanies(Main.Fun_SessionCompany())) THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT c.NameCompany FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = p_company);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_GroupCompanyName(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_GroupCompanyName(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_GroupCompanyName IS
    'A group company''s name for the session''s group. Called by dbo.View_Arm_HeadDocumentAccounting.';
