-- The leavers of a company's months from..to of a year who are on a month's insurance list only: a row
-- with its end of work (WorkEnd set, PromiseNo not above '0') of a person without a work record that
-- month, with the decree and employment type of the person's latest work record of the year. They have
-- no pay of the month but are among the staff and the tax files' employees. Reads the insurance lists as
-- its owner (they are held to the insurance reports' right) for the tax reports' rights (712, 741, 742),
-- and tells no amount.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxLeavers(p_company integer, p_year integer, p_from integer, p_to integer)
RETURNS TABLE (PersonelCode varchar, Month integer, EmployeeCode integer, FiatCode integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT DISTINCT r.PersonelCode, r.Month::integer, w.EmployeeCode, w.FiatCode
      FROM Tbl_Fee_InsuranceReports r
     CROSS JOIN LATERAL (SELECT m.EmployeeCode, m.FiatCode FROM Tbl_Fee_MonthInfo m
                          WHERE m.Company = r.Company AND m.PersonelCode = r.PersonelCode AND m.Year = r.Year
                          ORDER BY m.Month DESC LIMIT 1) w
     WHERE r.Company = p_company AND r.Year = p_year AND r.Month BETWEEN p_from AND p_to
       AND btrim(coalesce(r.WorkEnd, '')) <> '' AND coalesce(r.PromiseNo, '') <= '0'
       AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = r.Company
                          AND m.PersonelCode = r.PersonelCode AND m.Year = r.Year AND m.Month = r.Month)
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND Main.Fun_RequireAnyRight('{712, 741, 742}', false)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TaxLeavers(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TaxLeavers(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxLeavers IS
    'Leavers on a month''s insurance list without a work record, with their last decree and employment type of the year. Read by dbo.Fun_Fee_TaxMonthRows and dbo.Fun_Fee_TaxFileRows.';
