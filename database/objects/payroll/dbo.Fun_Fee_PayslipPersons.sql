-- The persons a month's calculation run takes for an employment type and insurance (every insurance when
-- p_insurance is null), as dbo.Fun_Fee_PayslipDecrees gives them, in code order. Right 699, the session's
-- company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipPersons(p_company integer, p_year integer, p_month integer,
                                                      p_employee integer, p_insurance integer)
RETURNS TABLE (PersonelCode varchar, FiatCode integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 699);
    RETURN QUERY
    SELECT d.PersonelCode, d.FiatCode FROM dbo.Fun_Fee_PayslipDecrees(p_company, p_year, p_month, p_employee, p_insurance) d;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipPersons(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PayslipPersons(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipPersons IS
    'The persons and decrees of a month''s payslip calculation run. For payroll/payslip''s run.';
