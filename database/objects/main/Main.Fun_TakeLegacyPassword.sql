-- A password still stored in an old form (the upper-case SHA-1 of user name and password, or plain text)
-- is taken once: when the typed password matches it, the user's role gets that password and the column
-- its Argon2id hash. What was typed reaches the server only as digests (p_sha1, the SHA-1 of the old form;
-- p_plain_sha256, the SHA-256 of the password without its outer blanks) and as the role's SCRAM verifier,
-- so no statement text or server log holds it; a stored SHA-1 is only ever compared with p_sha1, so typing
-- the stored hash itself matches nothing. Only the installation's role may call it; nothing returns the
-- stored value.
DROP FUNCTION IF EXISTS Main.Fun_TakeLegacyPassword(integer, text, text, text, text);
CREATE OR REPLACE FUNCTION Main.Fun_TakeLegacyPassword(p_company integer, p_user_name text, p_sha1 text,
                                                       p_plain_sha256 text, p_verifier text, p_hash text)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user record;
BEGIN
    PERFORM Main.Fun_CheckPasswordForms(p_verifier, p_hash);
    SELECT u.UserID, u.SQLUserName INTO v_user
      FROM dbo.Tbl_Main_DefineUser u
     WHERE u.Company = p_company AND u.UserName = p_user_name AND u.PassWord NOT LIKE '$argon2id$%'
       AND CASE WHEN u.PassWord ~ '^[0-9A-F]{40}$' THEN u.PassWord = p_sha1
                ELSE encode(sha256(convert_to(u.PassWord, 'UTF8')), 'hex') = p_plain_sha256 END
     LIMIT 1
       FOR UPDATE;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_user.SQLUserName) THEN
        RETURN false;
    END IF;
    EXECUTE format('ALTER ROLE %I PASSWORD %L', v_user.SQLUserName, p_verifier);
    UPDATE dbo.Tbl_Main_DefineUser SET PassWord = p_hash, PassWordCheck = hashtext(p_hash)
     WHERE Company = p_company AND UserID = v_user.UserID;
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_TakeLegacyPassword(integer, text, text, text, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_TakeLegacyPassword IS
    'Moves a password kept in an old form to the user role once the typed password matches it. Called by the log-in.';
