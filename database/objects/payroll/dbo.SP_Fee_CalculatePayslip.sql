-- Calculates and stores a person's regular payslip (OrderCode 0) of a month and decree in the caller's one
-- transaction: the inputs as they stand (dbo.Fun_Fee_PayslipInputs) reckoned by the program's own
-- calculation inside the server (Calc.Fun_Fee_Payslip, database/extension) and stored by
-- dbo.SP_Fee_SavePayslip, which no user calls, so a payslip holds only figures the server worked out.
-- Right 699, the session's company; the person is locked before the inputs are read, so two sessions take
-- turns and each stores what it read. A payslip the calculation refuses raises its Persian message.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CalculatePayslip(p_company integer, p_person varchar, p_year integer,
                                                       p_month integer, p_fiat integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_reply jsonb;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 699);
    PERFORM dbo.Fun_Fee_LockPersonel(p_company, p_person);
    v_reply := dbo.Fun_Fee_PayslipReckoned(p_company, p_person, p_year, p_month, p_fiat, false);
    PERFORM dbo.SP_Fee_SavePayslip(p_company, p_person, p_year, p_month, p_fiat, v_reply -> 'head',
                                   v_reply -> 'items', v_reply -> 'texts');
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CalculatePayslip(integer, varchar, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_CalculatePayslip(integer, varchar, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_CalculatePayslip IS
    'Calculates and stores a person''s regular payslip of a month by the server. Called by payroll/payslip''s runs.';
