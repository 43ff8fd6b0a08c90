-- A fresh challenge for the proof of a password kept in an old form (Main.Fun_TakeLegacyPassword), for the
-- user and the caller's client address: it replaces the one given before and holds for a minute. Null for
-- a user the company does not have or whose password is in no old form, so that the log-in prepares no
-- proof for nothing. Only the log-in's roles may call it.
CREATE OR REPLACE FUNCTION Main.Fun_LegacyChallenge(p_company integer, p_user_id integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_challenge constant text := gen_random_uuid()::text;
BEGIN
    IF NOT Main.Fun_IsLogInRole() THEN
        RAISE EXCEPTION 'only the log-in''s roles may ask for a challenge' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_user_id
                      AND PassWord NOT LIKE '$argon2id$%' AND PassWord <> '') THEN
        RETURN NULL;
    END IF;
    -- An address quiet for a day is forgotten, so the table holds no more rows than recent tries made.
    DELETE FROM Main.Tbl_LegacyPasswordTries
     WHERE Company = p_company AND UserID = p_user_id
       AND coalesce(greatest(LastAt, ChallengedAt), '-infinity') < clock_timestamp() - interval '1 day';
    INSERT INTO Main.Tbl_LegacyPasswordTries AS t (Company, UserID, ClientAddress, Challenge, ChallengedAt)
    VALUES (p_company, p_user_id, inet_client_addr(), v_challenge, clock_timestamp())
    ON CONFLICT (Company, UserID, ClientAddress) DO UPDATE
       SET Challenge = EXCLUDED.Challenge, ChallengedAt = EXCLUDED.ChallengedAt;
    RETURN v_challenge;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_LegacyChallenge(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_LegacyChallenge(integer, integer) TO tarvanel_logins;

COMMENT ON FUNCTION Main.Fun_LegacyChallenge IS
    'A one-minute challenge for the proof of an old-form password, per user and address. Called by the log-in.';
