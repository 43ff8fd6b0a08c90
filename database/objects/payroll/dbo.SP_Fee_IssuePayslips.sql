-- Issues the calculated regular payslips (ISFee 1) of a month, employment type and insurance (every
-- insurance when p_insurance is null) with their pay date; from then on they are kept
-- (dbo.Trg_Fee_MonthFee_State). Right 699, the session's company. Returns how many were issued.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_IssuePayslips(p_company integer, p_year integer, p_month integer,
                                                    p_employee integer, p_insurance integer, p_paydate varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 699);
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_paydate), false) THEN
        RAISE EXCEPTION 'تاریخ صدور فیش معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Fee_MonthFee
       SET Issued = 1, PayDate = p_paydate
     WHERE Company = p_company AND Year = p_year AND Month = p_month AND EmployeeCode = p_employee
       AND OrderCode = 0 AND ISFee = 1 AND Issued = 0 AND (p_insurance IS NULL OR CodeInsurance = p_insurance);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_IssuePayslips(integer, integer, integer, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_IssuePayslips(integer, integer, integer, integer, integer, varchar)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_IssuePayslips IS
    'Issues a month''s calculated regular payslips. For the payslip issue window and run.';
