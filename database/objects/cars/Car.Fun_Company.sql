-- The company a car workshop function acts for: the session's own user's; the installation's role names it.
-- Raises when the session has no user.
CREATE OR REPLACE FUNCTION Car.Fun_Company(p_company integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN v_company;
END $$;
REVOKE ALL ON FUNCTION Car.Fun_Company(integer) FROM PUBLIC;
COMMENT ON FUNCTION Car.Fun_Company IS
    'The company a car workshop function acts for. Called by the functions of the Car schema.';
