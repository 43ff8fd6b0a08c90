-- Why persons may not be taken off a month's payslip list of an employment type, as the message the user
-- sees; null when they may: the month's tax file is made (dbo.Fun_Fee_TaxFileRefusal), one of them has a
-- time sheet of the month, or an insurance list of the month lists one of them. The payslip went out with
-- those files as it was.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipRemovalRefusal(p_company integer, p_year integer, p_month integer,
                                                             p_employee integer, p_persons varchar[])
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN coalesce(
        dbo.Fun_Fee_TaxFileRefusal(p_company, p_year, p_month, p_employee),
        (SELECT 'برای ماه ' || dbo.Fun_Fee_MonthName(p_month) || ' تایم شیت ایجاد شده است.'
          WHERE EXISTS (SELECT 1 FROM Tbl_Fee_HeadCostProject h
                         WHERE h.Company = p_company AND h.Year = p_year AND h.Month = p_month
                           AND h.PersonelCode = ANY (p_persons))),
        (SELECT 'برای ماه ' || dbo.Fun_Fee_MonthName(p_month) || ' پرسنل دیسکت بیمه ایجاد شده است!'
          WHERE EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceReports r
                         WHERE r.Company = p_company AND r.Year = p_year AND r.Month = p_month
                           AND r.PersonelCode = ANY (p_persons))));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipRemovalRefusal(integer, integer, integer, integer, varchar[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipRemovalRefusal IS
    'Why persons may not leave a month''s payslip list. For dbo.SP_Fee_RemovePayslipPersons.';
