-- The record version of a company of the session's group tree (for the installation's role, any company),
-- as the company tree and the settings window read it with the company, to send back with their saves: a
-- company's version lies under its own id, which Main.Fun_RecordVersion reads only for the session's own
-- company. 0 for a company outside the tree, whose save is refused anyway.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_CompanyVersion(p_company integer)
RETURNS bigint LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND (p_company = ANY (dbo.Fun_Arm_GetCompanyChilds(Main.Fun_SessionCompany()))) IS NOT TRUE THEN
        RETURN 0;
    END IF;
    RETURN coalesce((SELECT v.Version FROM Main.Tbl_RecordVersion v
                      WHERE v.Family = 'arm.company' AND v.Company = p_company AND v.RecordKey = ARRAY[p_company::text]), 0);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_CompanyVersion(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_CompanyVersion(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_CompanyVersion IS
    'A group company''s record version for its windows to send back with the save. Called by the company tree''s list and dbo.Fun_Arm_CompanySetting.';
