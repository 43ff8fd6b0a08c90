-- The user whose working lines a costing function works on: a user's role names only its own company and
-- itself; the installation's role (the installer, tests) any.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_WorkingUser(p_company integer, p_user integer)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND p_user IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'permission denied: user % is not the session''s', p_user
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN p_user;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_WorkingUser(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_WorkingUser IS
    'Checks that a costing call names the session''s own company and user. Called by the costing save and fetch functions.';
