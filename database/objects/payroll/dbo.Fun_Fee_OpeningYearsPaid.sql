-- Whether a person's service years were paid at the end of activity (Tbl_Fee_BuyYears kind 2), which keeps
-- the opening service years as they were paid. Tells no amount, so the personnel window asks it for a user
-- who may not read pay; only the session's own company is asked.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_OpeningYearsPaid(p_company integer, p_person varchar)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN EXISTS (SELECT 1 FROM Tbl_Fee_BuyYears b WHERE b.Company = p_company AND b.PersonelCode = p_person
                      AND b.IndexKind = 2);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_OpeningYearsPaid(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_OpeningYearsPaid(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_OpeningYearsPaid IS
    'Whether the service years were paid at the end of activity. For the personnel window.';
