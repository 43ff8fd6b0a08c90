-- Who a warehouse document function acts for: the session's own user and company; the installation role
-- acts as user 0 for the company it names. Raises when the session has no user.
CREATE OR REPLACE FUNCTION Clr.Fun_Actor(p_company integer, OUT Company integer, OUT UserID integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        Company := p_company;
        UserID := 0;
    ELSE
        Company := Main.Fun_SessionCompany();
        UserID := Clr.Fun_SessionUser();
    END IF;
    IF Company IS NULL OR UserID IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_Actor(integer) FROM PUBLIC;
-- It tells a user only the session's own company and user (the scratch functions users run ask it).
GRANT EXECUTE ON FUNCTION Clr.Fun_Actor(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_Actor IS
    'The company and user a warehouse document function acts for. Called by the warehouse document functions.';
