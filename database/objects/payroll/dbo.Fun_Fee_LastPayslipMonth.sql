-- The year * 12 + month of a person's latest regular payslip; 0 when there is none.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LastPayslipMonth(p_company integer, p_person varchar)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(max(f.Year * 12 + f.Month), 0)::integer
      FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Month BETWEEN 1 AND 12
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_LastPayslipMonth(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_LastPayslipMonth(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_LastPayslipMonth IS
    'The month of a person''s latest payslip. Called by the fund membership windows and their save functions.';
