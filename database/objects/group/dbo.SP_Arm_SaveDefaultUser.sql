-- Saves the default user of a company of the session's group tree (right 11006) with its own database
-- role, through the user administration's writer (Main.SP_WriteUserAndRole): the row and the role in the
-- caller's transaction, the password only as the role's SCRAM verifier and the column's Argon2id hash. A
-- company keeps one default user: a new one (p_user_id null) only while the company has no user.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_SaveDefaultUser(p_company integer, p_user_id integer, p_user_name text,
                                                      p_active boolean, p_verifier text, p_hash text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11006);
    IF p_company = Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'کاربران شرکت جاری در تعریف کاربران تعریف می شوند' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Main_DefineUser|' || p_company));
    IF p_user_id IS NULL AND EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u WHERE u.Company = p_company) THEN
        RAISE EXCEPTION 'برای این شرکت کاربر پیشفرض تعریف شده است' USING ERRCODE = 'unique_violation';
    END IF;
    IF p_user_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u
                                              WHERE u.Company = p_company AND u.UserID = p_user_id) THEN
        RAISE EXCEPTION 'کاربر مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN Main.SP_WriteUserAndRole(p_company, p_user_id, p_user_name, NULL, p_active, p_verifier, p_hash);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SaveDefaultUser(integer, integer, text, boolean, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_SaveDefaultUser(integer, integer, text, boolean, text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_SaveDefaultUser IS
    'Saves a group company''s default user with its own role. Called by the default user window.';
