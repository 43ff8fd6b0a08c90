-- The person the session's own user stands for, or none (null): the one way the built-in administrator,
-- whom the user functions do not change, is given a person. It asks the right to change users (8), as a
-- change of the user would; no other row is touched. Returns the person's code.
CREATE OR REPLACE FUNCTION Main.SP_SetOwnPersona(p_rn_persona integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user record;
BEGIN
    SELECT Company, UserID INTO v_user
      FROM Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1 FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'permission denied: the session runs under no user''s own role'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_RequireRight(v_user.Company, 8);
    PERFORM Main.Fun_RequireUserPersona(v_user.Company, p_rn_persona);
    UPDATE Tbl_Main_DefineUser SET RNPersona = p_rn_persona
     WHERE Company = v_user.Company AND UserID = v_user.UserID;
    RETURN (SELECT CodePersona FROM Tbl_Acc_DefinePersona WHERE Company = v_user.Company AND RecNo = p_rn_persona);
END $$;
REVOKE ALL ON FUNCTION Main.SP_SetOwnPersona(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SetOwnPersona(integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SetOwnPersona IS
    'Sets the person the session user stands for (right 8). Called by the user definition window.';
