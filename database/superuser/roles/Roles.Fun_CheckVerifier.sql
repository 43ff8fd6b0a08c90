-- Refuses a password that does not come as a SCRAM verifier (a password in the clear above all) before it
-- is used or logged any further; the message never repeats it. Null is no password. Not a definer: the
-- definers of this step call it, and the installation role's password functions (Main.Fun_CheckPasswordForms).
SET LOCAL client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS Roles;
CREATE OR REPLACE FUNCTION Roles.Fun_CheckVerifier(p_verifier text)
RETURNS void LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF p_verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
        RAISE EXCEPTION 'the password is not given as a SCRAM verifier' USING ERRCODE = 'invalid_password';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Roles.Fun_CheckVerifier(text) FROM PUBLIC;
DO $$ BEGIN
    EXECUTE format('GRANT EXECUTE ON FUNCTION Roles.Fun_CheckVerifier(text) TO %I',
                   (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()));
END $$;

COMMENT ON FUNCTION Roles.Fun_CheckVerifier IS
    'Refuses a password not given as a SCRAM verifier. Called by Roles.SP_WriteUserRole, Roles.SP_WriteLogInRole and Main.Fun_CheckPasswordForms.';
