-- A password reaches the server only as the role's SCRAM verifier (the roles' step says what one is) and the
-- column's Argon2id hash, both made by the client; anything else (a password in the clear above all) is
-- refused before it is used or logged any further.
CREATE OR REPLACE FUNCTION Main.Fun_CheckPasswordForms(p_verifier text, p_hash text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    PERFORM Roles.Fun_CheckVerifier(coalesce(p_verifier, ''));
    IF p_hash IS NULL OR p_hash NOT LIKE '$argon2id$%' THEN
        RAISE EXCEPTION 'the password hash is not an Argon2id hash';
    END IF;
END $$;

COMMENT ON FUNCTION Main.Fun_CheckPasswordForms IS
    'Refuses a password that does not come as a SCRAM verifier and an Argon2id hash. Called by the user and password functions.';
