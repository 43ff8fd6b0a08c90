-- Gives a user of a company of the session's group tree exactly the rights of another user of it, in every
-- module (right 11008), in one step: the rights the other has not are taken back and the other's given,
-- each under the rules of dbo.SP_Arm_SetUserRights (only rights the session's user holds are given, no one
-- takes their own rights 1 and 11), so a refused copy leaves the user's rights as they were. Returns the
-- number of rights the user holds afterwards.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_CopyUserRights(p_company integer, p_from_user integer, p_to_user integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rights integer[];
    v_dropped integer[];
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11008);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u WHERE u.Company = p_company AND u.UserID = p_from_user) THEN
        RAISE EXCEPTION 'کاربر مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    v_rights := ARRAY(SELECT a.StateIndex FROM Tbl_Main_DefineAccessUser a
                       WHERE a.Company = p_company AND a.UserID = p_from_user ORDER BY a.StateIndex);
    v_dropped := ARRAY(SELECT a.StateIndex FROM Tbl_Main_DefineAccessUser a
                        WHERE a.Company = p_company AND a.UserID = p_to_user AND NOT a.StateIndex = ANY (v_rights));
    PERFORM dbo.SP_Arm_SetUserRights(p_company, p_to_user, v_dropped, false);
    PERFORM dbo.SP_Arm_SetUserRights(p_company, p_to_user, v_rights, true);
    RETURN (SELECT count(*) FROM Tbl_Main_DefineAccessUser a WHERE a.Company = p_company AND a.UserID = p_to_user);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_CopyUserRights(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_CopyUserRights(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_CopyUserRights IS
    'Replaces a group company user''s rights with another user''s, all modules, in one step. Called by the users'' rights window.';
