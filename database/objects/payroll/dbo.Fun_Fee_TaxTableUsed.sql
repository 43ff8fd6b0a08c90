-- True when a payslip was calculated with the tax table or percentage (its year, employment type and
-- code): such a row neither changes nor goes.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxTableUsed(p_company integer, p_year integer, p_employee integer,
                                                   p_code integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee
                    WHERE Company = p_company AND Year = p_year AND EmployeeCode = p_employee AND CodeTax = p_code)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TaxTableUsed(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TaxTableUsed(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxTableUsed IS
    'True when a payslip used the tax table or percentage row. Read by the tax rules triggers and windows.';
