-- Whether the session's user sees a costing row of a branch: a row without a branch, or of a branch that has
-- no definition, is everybody's; one of a defined branch only its users'.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ArmVisible(p_company integer, p_arm integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN coalesce(p_arm, 0) = 0
        OR NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineArm a WHERE a.Company = p_company AND a.RecNo = p_arm)
        OR Main.Fun_IsInstallationRole()
        OR EXISTS (SELECT 1 FROM dbo.Tbl_Main_ArmUsers u
                    WHERE u.Company = p_company AND u.RNArm = p_arm
                      AND u.UserID = Main.Fun_SessionUserID(p_company));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Cos_ArmVisible(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ArmVisible(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ArmVisible IS
    'Whether the session user sees a costing row of a branch. Called by dbo.SP_Cos_TempOperationManager.';
