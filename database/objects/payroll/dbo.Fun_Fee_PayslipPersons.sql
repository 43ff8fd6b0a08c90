-- The persons a month's calculation run takes for an employment type and insurance (every insurance when
-- p_insurance is null): those with a work record of the month, with the decree it names or else their
-- latest decree in force in the month, of that type and insurance, in code order. Right 699, the session's
-- company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipPersons(p_company integer, p_year integer, p_month integer,
                                                      p_employee integer, p_insurance integer)
RETURNS TABLE (PersonelCode varchar, FiatCode integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ym constant varchar := p_year || '/' || lpad(p_month::text, 2, '0');
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 699);
    RETURN QUERY
    SELECT m.PersonelCode, d.FiatCode
      FROM Tbl_Fee_MonthInfo m
      CROSS JOIN LATERAL (SELECT f.FiatCode, f.EmployeeCode, f.CodeInsurance FROM Tbl_Fee_FiatMaster f
                           WHERE f.Company = m.Company AND f.PersonelCode = m.PersonelCode
                             AND (f.FiatCode = m.FiatCode
                                  OR (m.FiatCode IS NULL AND left(f.ExecuteDate, 7) <= v_ym
                                      AND left(f.EXPDate, 7) >= v_ym))
                           ORDER BY f.FiatCode DESC LIMIT 1) d
     WHERE m.Company = p_company AND m.Year = p_year AND m.Month = p_month AND m.EmployeeCode = p_employee
       AND d.EmployeeCode = p_employee AND (p_insurance IS NULL OR d.CodeInsurance = p_insurance)
     ORDER BY m.PersonelCode;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipPersons(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PayslipPersons(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipPersons IS
    'The persons and decrees of a month''s payslip calculation run. For payroll/payslip''s run.';
