-- The message printed on the payslips of a month for the persons given (issued ones too: the message is
-- not a figure). Right 699, the session's company. Returns how many payslip rows took it.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SavePayslipMessage(p_company integer, p_year integer, p_month integer,
                                                         p_persons varchar[], p_message text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 699);
    UPDATE Tbl_Fee_MonthFee SET Massage = nullif(btrim(p_message), '')
     WHERE Company = p_company AND Year = p_year AND Month = p_month AND PersonelCode = ANY (p_persons);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SavePayslipMessage(integer, integer, integer, varchar[], text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SavePayslipMessage(integer, integer, integer, varchar[], text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SavePayslipMessage IS
    'Stores the message of a month''s payslips. For the payslip issue window.';
