-- Why a month's payslips of an employment type may not be calculated or changed now because the month's
-- tax file is made, as the message the user sees; null when they may. Only a type whose tax the payroll
-- works out (its Tax flag) is held by the file. The caller holds the company's tax offices (FOR SHARE), so a
-- file made meanwhile waits for its transaction and one made before is seen.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxFileRefusal(p_company integer, p_year integer, p_month integer,
                                                      p_employee integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'برای ماه ' || dbo.Fun_Fee_MonthName(p_month) || ' دیسکت مالیاتی ایجاد شده است.'
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType t
                    WHERE t.Company = p_company AND t.EmployeeCode = p_employee AND t.Tax = 1)
       AND EXISTS (SELECT 1 FROM Tbl_Fee_ShortReportTaxFee r
                    WHERE r.Company = p_company AND r.Year = p_year AND r.Month = p_month)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TaxFileRefusal(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxFileRefusal IS
    'Why a month''s payslips of a type may not change once its tax file is made. For dbo.SP_Fee_SavePayslip and dbo.SP_Fee_RemovePayslipPersons.';
