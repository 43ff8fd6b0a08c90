-- Deletes the default user of a company of the session's group tree (right 11006) with its rows and its
-- role (Main.SP_DeleteUserAndRole); a user who still holds rights in the company is kept.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_DropDefaultUser(p_company integer, p_user_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11006);
    IF p_company = Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'کاربران شرکت جاری در تعریف کاربران تعریف می شوند' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a WHERE a.Company = p_company AND a.UserID = p_user_id) THEN
        RAISE EXCEPTION 'شما مجاز به حذف نیستید' USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    PERFORM Main.SP_DeleteUserAndRole(p_company, p_user_id);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_DropDefaultUser(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_DropDefaultUser(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_DropDefaultUser IS
    'Deletes a group company''s default user with its role. Called by the default user window.';
