-- The persons a month's payslips are for, of an employment type and insurance (every insurance when
-- p_insurance is null): those with a work record of the month, with the decree it names or else their
-- latest decree in force in the month, of that type and insurance. The one rule of the run's persons and
-- the issue window's list. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipDecrees(p_company integer, p_year integer, p_month integer,
                                                      p_employee integer, p_insurance integer)
RETURNS TABLE (PersonelCode varchar, FiatCode integer, CodeInsurance integer, RNCostCenter integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT m.PersonelCode, d.FiatCode, d.CodeInsurance, d.RNCostCenter
      FROM Tbl_Fee_MonthInfo m
      CROSS JOIN LATERAL (SELECT f.FiatCode, f.EmployeeCode, f.CodeInsurance, f.RNCostCenter
                            FROM Tbl_Fee_FiatMaster f
                           WHERE f.Company = m.Company AND f.PersonelCode = m.PersonelCode
                             AND (f.FiatCode = m.FiatCode
                                  OR (m.FiatCode IS NULL
                                      AND left(f.ExecuteDate, 7) <= p_year || '/' || lpad(p_month::text, 2, '0')
                                      AND left(f.EXPDate, 7) >= p_year || '/' || lpad(p_month::text, 2, '0')))
                           ORDER BY f.FiatCode DESC LIMIT 1) d
     WHERE m.Company = p_company AND m.Year = p_year AND m.Month = p_month AND m.EmployeeCode = p_employee
       AND d.EmployeeCode = p_employee AND (p_insurance IS NULL OR d.CodeInsurance = p_insurance)
     ORDER BY m.PersonelCode
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipDecrees(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PayslipDecrees(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipDecrees IS
    'The persons and decrees of a month''s payslips. For payroll/payslip''s run and issue window.';
