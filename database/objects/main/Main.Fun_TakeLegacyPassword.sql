-- A password still stored in an old form is taken once the log-in has found, on its own computer, that the
-- typed password matches it (Main.Fun_LegacyPassword): the user's role gets that password and the column
-- its Argon2id hash. What was typed reaches the server only as the role's SCRAM verifier and the hash, both
-- salted, and only once it matched. Returns false when the user's password is no longer in an old form.
-- Only the installation's role and its log-in role may call it.
DROP FUNCTION IF EXISTS Main.Fun_TakeLegacyPassword(integer, text, text, text, text);
DROP FUNCTION IF EXISTS Main.Fun_TakeLegacyPassword(integer, text, text, text, text, text);
CREATE OR REPLACE FUNCTION Main.Fun_TakeLegacyPassword(p_company integer, p_user_id integer, p_verifier text,
                                                       p_hash text)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_role text;
BEGIN
    IF NOT Main.Fun_IsLogInRole() THEN
        RAISE EXCEPTION 'only the log-in''s roles may take a stored password' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_CheckPasswordForms(p_verifier, p_hash);
    SELECT u.SQLUserName INTO v_role
      FROM dbo.Tbl_Main_DefineUser u
     WHERE u.Company = p_company AND u.UserID = p_user_id AND u.PassWord NOT LIKE '$argon2id$%'
       FOR UPDATE;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_role) THEN
        RETURN false;
    END IF;
    EXECUTE format('ALTER ROLE %I PASSWORD %L', v_role, p_verifier);
    UPDATE dbo.Tbl_Main_DefineUser SET PassWord = p_hash, PassWordCheck = hashtext(p_hash)
     WHERE Company = p_company AND UserID = p_user_id;
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_TakeLegacyPassword(integer, integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_TakeLegacyPassword(integer, integer, text, text) TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_TakeLegacyPassword IS
    'Moves a password kept in an old form to the user role once the log-in found the typed one matches it. Called by the log-in.';
