-- A password still stored in an old form (the upper-case SHA-1 of user name and password, or plain text)
-- is taken once: when the typed password matches it, the user's role gets that password and the column
-- the client's Argon2id hash of it. A stored SHA-1 is only ever compared with p_sha1, the client's SHA-1
-- of what was typed, so typing the stored hash itself matches nothing. Only the installation's role may
-- call it; nothing returns the stored value.
CREATE OR REPLACE FUNCTION Main.Fun_TakeLegacyPassword(p_company integer, p_user_name text, p_password text,
                                                       p_sha1 text, p_hash text)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user record;
BEGIN
    IF p_hash IS NULL OR p_hash NOT LIKE '$argon2id$%' THEN
        RAISE EXCEPTION 'the new password hash is not an Argon2id hash';
    END IF;
    SELECT u.UserID, u.SQLUserName INTO v_user
      FROM dbo.Tbl_Main_DefineUser u
     WHERE u.Company = p_company AND u.UserName = p_user_name AND u.PassWord NOT LIKE '$argon2id$%'
       AND CASE WHEN u.PassWord ~ '^[0-9A-F]{40}$' THEN u.PassWord = p_sha1
                ELSE u.PassWord = btrim(p_password) END
     LIMIT 1
       FOR UPDATE;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_user.SQLUserName) THEN
        RETURN false;
    END IF;
    EXECUTE format('ALTER ROLE %I PASSWORD %L', v_user.SQLUserName, p_password);
    UPDATE dbo.Tbl_Main_DefineUser SET PassWord = p_hash WHERE Company = p_company AND UserID = v_user.UserID;
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_TakeLegacyPassword(integer, text, text, text, text) FROM PUBLIC;
