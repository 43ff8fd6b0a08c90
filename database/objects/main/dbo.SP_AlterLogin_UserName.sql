-- Gives a user's own role a new password and keeps the password's Argon2id hash for the password rules.
-- The client sends the role's SCRAM verifier, never the password, so no statement text or server log
-- holds it; the superuser step's definer sets it. Allowed to the installation's role, and to a user for the own role when the user holds the
-- right 10 (change of password). Returns the check number kept with the new hash.
CREATE OR REPLACE FUNCTION dbo.SP_AlterLogin_UserName(p_company integer, p_user_id integer, p_verifier text,
                                                      p_hash text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_role text;
    v_check bigint := hashtext(p_hash);
BEGIN
    PERFORM Main.Fun_CheckPasswordForms(p_verifier, p_hash);
    SELECT SQLUserName INTO v_role FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_user_id;
    IF NOT Main.Fun_IsInstallationRole() AND NOT (v_role = session_user::text AND Main.Fun_HasRight(10)) THEN
        RAISE EXCEPTION 'permission denied to change the password of user %', p_user_id
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_role IS NULL OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_role) THEN
        RAISE EXCEPTION 'user % of company % has no role of its own', p_user_id, p_company;
    END IF;
    PERFORM Roles.SP_WriteUserRole(v_role, NULL, p_verifier);
    UPDATE Tbl_Main_DefineUser SET PassWord = p_hash, PassWordCheck = v_check
     WHERE Company = p_company AND UserID = p_user_id;
    RETURN v_check;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_AlterLogin_UserName(integer, integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_AlterLogin_UserName(integer, integer, text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_AlterLogin_UserName IS
    'Sets a user role password from its SCRAM verifier and keeps its Argon2id hash (right 10 for the own role). Called by the password change of the log-in data module.';
