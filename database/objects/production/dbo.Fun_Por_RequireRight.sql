-- Refuses with the standard text when the session's user lacks the right; the installation's role passes.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_RequireRight(p_right integer)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(p_right) THEN
        RAISE EXCEPTION 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_RequireRight(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_RequireRight(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_RequireRight IS
    'Checks a right of a production window on the server. Called by the production save functions.';
