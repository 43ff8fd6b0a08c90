-- An administrator's release of a user locked out by refused passwords: the server's count of the user's
-- role (tarvanel_authguard) ends, from every address, and the role may log in again at once. Needs the
-- right to change users (8) and every right the user holds; a user never releases a lock of their own.
-- The lock takes nothing from the role, so nothing is given back.
CREATE OR REPLACE FUNCTION Main.SP_FreeLogIn(p_company integer, p_user_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_role text;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 8);
    PERFORM Main.Fun_RequireRightsCovered(p_company, p_user_id);
    IF NOT Main.Fun_IsInstallationRole() AND Main.Fun_SessionUserID(p_company) = p_user_id THEN
        RAISE EXCEPTION 'a user does not release a lock-out of their own' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT SQLUserName INTO v_role FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_user_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'user % of company % does not exist', p_user_id, p_company USING ERRCODE = 'no_data_found';
    END IF;
    IF v_role IS NOT NULL AND to_regprocedure('authguard.sp_unlock(text)') IS NOT NULL THEN
        PERFORM AuthGuard.SP_Unlock(v_role);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.SP_FreeLogIn(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_FreeLogIn(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_FreeLogIn IS
    'Releases a user locked out by refused passwords (right 8). Called by the user definition window.';
