-- Grants (p_held true) or takes back rights of a user of a company of the session's group tree (right
-- 11008): p_rights is the list of right numbers. Only rights the session's user holds are granted; the
-- session's user keeps its own rights 1 and 11, so it never locks itself out. Returns the rows changed.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_SetUserRights(p_company integer, p_user_id integer, p_rights integer[],
                                                    p_held boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session integer := Main.Fun_SessionCompany();
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11008);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u WHERE u.Company = p_company AND u.UserID = p_user_id) THEN
        RAISE EXCEPTION 'کاربر مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_held THEN
        IF NOT Main.Fun_IsInstallationRole() AND EXISTS (
               SELECT 1 FROM unnest(p_rights) r(StateIndex)
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                   WHERE a.Company = v_session AND a.UserID = Main.Fun_SessionUserID(v_session)
                                     AND a.StateIndex = r.StateIndex)) THEN
            RAISE EXCEPTION 'شما فقط دسترسی هایی را که دارید می توانید بدهید' USING ERRCODE = 'insufficient_privilege';
        END IF;
        INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
        SELECT DISTINCT p_company, p_user_id, r.StateIndex FROM unnest(p_rights) r(StateIndex)
          JOIN Main.Tbl_SystemActionForms f ON f.RecNo = r.StateIndex
        ON CONFLICT DO NOTHING;
    ELSE
        IF p_company = v_session AND p_user_id = Main.Fun_SessionUserID(v_session) AND p_rights && ARRAY[1, 11] THEN
            RAISE EXCEPTION 'دسترسی تنظیمات سیستم و تنظیم دسترسی کاربران را از خود نمی توانید بگیرید'
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        DELETE FROM Tbl_Main_DefineAccessUser a
         WHERE a.Company = p_company AND a.UserID = p_user_id AND a.StateIndex = ANY (p_rights);
    END IF;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SetUserRights(integer, integer, integer[], boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_SetUserRights(integer, integer, integer[], boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_SetUserRights IS
    'Grants or takes back a group company user''s rights. Called by the users'' rights window.';
