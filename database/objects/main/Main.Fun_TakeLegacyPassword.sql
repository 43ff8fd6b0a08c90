-- A password still stored in an old form (the upper-case SHA-1 of user name and password, or plain text) is
-- compared here, on the server, which never hands the stored form out. The log-in proves the typed password
-- without sending it or a digest of it: the HMAC-SHA-256, keyed with the old form the typed password makes
-- (p_digest_proof the SHA-1 form, p_plain_proof the plain one), of the challenge Main.Fun_LegacyChallenge
-- gave this user and address, used once and within a minute. Only when the proof holds, in this same call,
-- does the user's role get the password as the SCRAM verifier the client made of it (through the superuser
-- step's definer) and the column its Argon2id hash. Each refused proof is counted here per user and client
-- address (none for the server's socket) and answered after a pause, during which the user's next try
-- waits; after five within fifteen minutes no proof is taken from that address until fifteen minutes after
-- the last. Returns whether the password was taken. Only the log-in's roles may call it.
DROP FUNCTION IF EXISTS Main.Fun_TakeLegacyPassword(integer, text, text, text, text);
DROP FUNCTION IF EXISTS Main.Fun_TakeLegacyPassword(integer, text, text, text, text, text);
DROP FUNCTION IF EXISTS Main.Fun_TakeLegacyPassword(integer, integer, text, text);
CREATE OR REPLACE FUNCTION Main.Fun_TakeLegacyPassword(p_company integer, p_user_id integer, p_digest_proof text,
                                                       p_plain_proof text, p_verifier text, p_hash text)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_tries constant integer := 5;
    c_window constant interval := interval '15 minutes';
    c_challenge_life constant interval := interval '1 minute';
    c_pause constant double precision := 1;
    v_address constant inet := inet_client_addr();
    v_user record;
    v_try Main.Tbl_LegacyPasswordTries%ROWTYPE;
    v_refused integer;
    v_match boolean;
BEGIN
    IF NOT Main.Fun_IsLogInRole() THEN
        RAISE EXCEPTION 'only the log-in''s roles may take a stored password' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_CheckPasswordForms(p_verifier, p_hash);
    -- The user's row stays locked through the pause: tries for one user come one after another.
    SELECT u.PassWord, u.SQLUserName INTO v_user
      FROM dbo.Tbl_Main_DefineUser u
     WHERE u.Company = p_company AND u.UserID = p_user_id AND u.PassWord NOT LIKE '$argon2id$%'
       AND u.PassWord <> ''
       FOR UPDATE;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    SELECT * INTO v_try FROM Main.Tbl_LegacyPasswordTries t
     WHERE t.Company = p_company AND t.UserID = p_user_id AND t.ClientAddress IS NOT DISTINCT FROM v_address
       FOR UPDATE;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    v_refused := CASE WHEN v_try.LastAt > clock_timestamp() - c_window THEN v_try.Refused ELSE 0 END;
    IF v_refused >= c_tries THEN
        RETURN false;
    END IF;
    -- A challenge serves one proof.
    UPDATE Main.Tbl_LegacyPasswordTries SET Challenge = NULL, ChallengedAt = NULL
     WHERE Company = p_company AND UserID = p_user_id AND ClientAddress IS NOT DISTINCT FROM v_address;
    v_match := v_try.Challenge IS NOT NULL AND v_try.ChallengedAt > clock_timestamp() - c_challenge_life
        AND encode(public.hmac(convert_to(v_try.Challenge, 'UTF8'), convert_to(v_user.PassWord, 'UTF8'), 'sha256'), 'hex')
            = CASE WHEN v_user.PassWord ~ '^[0-9A-F]{40}$' THEN p_digest_proof ELSE p_plain_proof END;
    IF NOT coalesce(v_match, false) THEN
        UPDATE Main.Tbl_LegacyPasswordTries SET Refused = v_refused + 1, LastAt = clock_timestamp()
         WHERE Company = p_company AND UserID = p_user_id AND ClientAddress IS NOT DISTINCT FROM v_address;
        PERFORM pg_sleep(c_pause);
        RETURN false;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_user.SQLUserName) THEN
        RETURN false;
    END IF;
    PERFORM Roles.SP_WriteUserRole(v_user.SQLUserName, NULL, p_verifier);
    UPDATE dbo.Tbl_Main_DefineUser SET PassWord = p_hash, PassWordCheck = hashtext(p_hash)
     WHERE Company = p_company AND UserID = p_user_id;
    DELETE FROM Main.Tbl_LegacyPasswordTries WHERE Company = p_company AND UserID = p_user_id;
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_TakeLegacyPassword(integer, integer, text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_TakeLegacyPassword(integer, integer, text, text, text, text) TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_TakeLegacyPassword IS
    'Takes an old-form password over to the user role once the log-in proved it against the server''s challenge; refusals counted per user and address. Called by the log-in.';
