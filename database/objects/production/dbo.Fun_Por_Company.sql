-- The company a production function acts for: the session's own for a user's role, which may name no other;
-- the one named for the installation's role.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_Company(p_company integer)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN p_company;
    END IF;
    IF p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'permission denied for company %', p_company USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN p_company;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_Company(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_Company(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_Company IS
    'Checks the company a production function is asked to act for. Called by the production save functions.';
