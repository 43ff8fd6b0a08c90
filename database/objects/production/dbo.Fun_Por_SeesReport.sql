-- Whether the session's user may see a work report of the issuer given: his own, or another's whom the
-- production system's group rights (system 3000) let him view. The reports and lists of work reports keep
-- to it; the installation's role sees every report.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_SeesReport(p_company integer, p_issuer integer)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN true;
    END IF;
    v_user := Main.Fun_SessionUserID(p_company);
    RETURN p_issuer = v_user
        OR EXISTS (SELECT 1 FROM Tbl_Main_GroupUser g
                    WHERE g.Company = p_company AND g.UserID = v_user AND g.UserView = p_issuer
                      AND g.System = 3000 AND g.AccessView = 1);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_SeesReport(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_SeesReport(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_SeesReport IS
    'Whether the session''s user sees the work reports of an issuer. Called by the production report functions.';
