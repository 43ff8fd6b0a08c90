-- A person's end of work on a month's insurance list of the session's company (the latest, when several),
-- as the income-tax files carry it. Reads the insurance lists as its owner (they are held to the insurance
-- reports' right) for the tax reports' rights (712, 741, 742), and tells no amount.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InsuranceWorkEnd(p_company integer, p_person varchar, p_year integer,
                                                       p_month integer)
RETURNS varchar LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT max(r.WorkEnd)::varchar
      FROM Tbl_Fee_InsuranceReports r
     WHERE r.Company = p_company AND r.PersonelCode = p_person AND r.Year = p_year AND r.Month = p_month
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND Main.Fun_RequireAnyRight('{712, 741, 742}', false)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_InsuranceWorkEnd(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_InsuranceWorkEnd(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_InsuranceWorkEnd IS
    'A person''s end of work on a month''s insurance list, no amount. Read by dbo.Fun_Fee_TaxFileRows.';
