-- A person's web password hash, to a holder of right 689 only: null when none is set. The window asks
-- whether one is set; a check verifies a typed password against it with libsodium.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_WebPassword(p_company integer, p_code varchar)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_hash text;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 689);
    SELECT PasswordHash INTO v_hash FROM Tbl_Fee_PersonelWebPassword
     WHERE Company = p_company AND PersonelCode = p_code;
    RETURN v_hash;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_WebPassword(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_WebPassword(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_WebPassword IS
    'The Argon2id hash of a person web password, or null, for a holder of right 689. Called by the personnel window and the web password check.';
