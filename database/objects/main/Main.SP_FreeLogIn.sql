-- An administrator's release of a user locked out by failed log-ins: recorded in the log-in's record as a
-- success by the administrator's role, so the failures before it count no more, and the user's role may log
-- in again at once. Needs the right to change users (8) and every right the user holds; a user never
-- releases a lock of their own.
CREATE OR REPLACE FUNCTION Main.SP_FreeLogIn(p_company integer, p_user_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 8);
    PERFORM Main.Fun_RequireRightsCovered(p_company, p_user_id);
    IF NOT Main.Fun_IsInstallationRole() AND Main.Fun_SessionUserID(p_company) = p_user_id THEN
        RAISE EXCEPTION 'a user does not release a lock-out of their own' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT UserName INTO v_name FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_user_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'user % of company % does not exist', p_user_id, p_company USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO Main.Tbl_LogInAttempts (Company, NameKey, Succeeded, RoleName)
    SELECT p_company, k, true, session_user
      FROM (SELECT Main.Fun_FoldUserName(v_name) UNION
            SELECT NameKey FROM Main.Tbl_LogInLocks WHERE Company = p_company AND UserID = p_user_id) AS keys(k);
    PERFORM Main.SP_LiftLockOuts();
END $$;
REVOKE ALL ON FUNCTION Main.SP_FreeLogIn(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_FreeLogIn(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_FreeLogIn IS
    'Releases a user locked out by failed log-ins (right 8). Called by the user definition window.';
