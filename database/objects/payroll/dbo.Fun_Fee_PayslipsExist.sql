-- Whether the company has payslips (regular ones with p_regular, else supplements too) of a fiscal year, a
-- payroll year and month, an insurance kind, an employment type and a person; a null argument asks any.
-- Reads as its owner, so that a check of a user without the pay rights still sees every payslip; it tells
-- no amount.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipsExist(p_company integer, p_fiscal_year varchar DEFAULT NULL,
                                                     p_year integer DEFAULT NULL, p_month integer DEFAULT NULL,
                                                     p_insurance integer DEFAULT NULL,
                                                     p_employee integer DEFAULT NULL,
                                                     p_person varchar DEFAULT NULL,
                                                     p_regular boolean DEFAULT false)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                    WHERE f.Company = p_company
                      AND (p_fiscal_year IS NULL OR f.FiscalYear = p_fiscal_year)
                      AND (p_year IS NULL OR f.Year = p_year) AND (p_month IS NULL OR f.Month = p_month)
                      AND (p_insurance IS NULL OR f.CodeInsurance = p_insurance)
                      AND (p_employee IS NULL OR f.EmployeeCode = p_employee)
                      AND (p_person IS NULL OR f.PersonelCode = p_person)
                      AND (NOT p_regular OR f.OrderCode = 0));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipsExist(integer, varchar, integer, integer, integer, integer, varchar, boolean)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PayslipsExist(integer, varchar, integer, integer, integer, integer, varchar, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipsExist IS
    'Whether payslips of a fiscal year, month, insurance, employment type or person exist, whatever the user may read. Called by the fiscal-year and company windows and the payroll windows'' change checks.';
