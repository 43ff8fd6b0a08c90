-- Gives the default user of a company of the session's group tree (right 11006) every right the session's
-- user holds in its own company, only while the company has no right row at all. Returns the number given.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_GrantDefaultRights(p_company integer, p_user_id integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session integer := Main.Fun_SessionCompany();
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11006);
    IF p_company = v_session OR NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u
                                             WHERE u.Company = p_company AND u.UserID = p_user_id) THEN
        RAISE EXCEPTION 'کاربر مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a WHERE a.Company = p_company) THEN
        RETURN 0;
    END IF;
    INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
    SELECT p_company, p_user_id, a.StateIndex FROM Tbl_Main_DefineAccessUser a
     WHERE a.Company = v_session AND a.UserID = Main.Fun_SessionUserID(v_session);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_GrantDefaultRights(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_GrantDefaultRights(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_GrantDefaultRights IS
    'Copies the session user''s rights to a group company''s default user. Called by the default user window.';
