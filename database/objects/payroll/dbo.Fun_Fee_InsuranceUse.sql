-- Why an insurance kind of the company may not be deleted nor change its title and insurer kind: the
-- first use found, as its message; null when unused.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InsuranceUse(p_company integer, p_code integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail WHERE Company = p_company AND CodeInsurance = p_code)
            THEN 'برای بیمه انتخاب شده، عامل حقوقی تعریف شده است.'
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceTable WHERE Company = p_company AND CodeInsurance = p_code)
            THEN 'جدول بیمه تعریف شده است'
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_DefineArmInsurance WHERE Company = p_company AND CodeInsurance = p_code)
            THEN 'شعب بیمه تعریف شده است'
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_FiatMaster WHERE Company = p_company AND CodeInsurance = p_code)
          OR EXISTS (SELECT 1 FROM Tbl_Fee_TempFiatMaster WHERE Company = p_company AND CodeInsurance = p_code)
          OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee WHERE Company = p_company AND CodeInsurance = p_code)
            THEN 'از این بیمه در داده های جدول شخصی استفاده شده است'
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_ItemsInsurance WHERE Company = p_company AND CodeInsurance = p_code)
            THEN 'برای این بیمه آیتم تعریف شده است'
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceReportHeads WHERE Company = p_company AND CodeInsurance = p_code)
            THEN 'از این بیمه در داده های جدول شخصی استفاده شده است'
    END
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_InsuranceUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_InsuranceUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_InsuranceUse IS
    'The first use of an insurance kind (salary-item settings, yearly tables, branches, decrees and payslips, file items, lists) as its message, null when unused. Asked by the kinds window and dbo.Trg_Fee_DefineInsurance_Rules.';
