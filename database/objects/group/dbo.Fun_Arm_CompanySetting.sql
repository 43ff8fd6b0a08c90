-- The module switches of a company of the session's group tree (right 11006), as a jsonb object of the
-- Main.Tbl_System row (none when it has none), with the company's record version under "recordversion"
-- for the settings window to send back with its save.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_CompanySetting(p_company integer)
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11006);
    RETURN coalesce((SELECT to_jsonb(s) FROM Main.Tbl_System s WHERE s.Company = p_company), '{}'::jsonb)
           || jsonb_build_object('recordversion', dbo.Fun_Arm_CompanyVersion(p_company));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_CompanySetting(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_CompanySetting(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_CompanySetting IS
    'A group company''s module switches. Called by the company settings window.';
