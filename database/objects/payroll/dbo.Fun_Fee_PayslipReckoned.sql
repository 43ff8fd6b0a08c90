-- A person's payslip of a month and decree as the server reckons it from the stored inputs
-- (dbo.Fun_Fee_PayslipInputs through the program's calculation, Calc.Fun_Fee_Payslip): {head, items, texts}
-- as dbo.SP_Fee_SavePayslip takes them, with the supplements' report steps when p_steps. A payslip the
-- calculation refuses raises its Persian message; nothing is stored here. Internal: for the definer saves
-- that store what it gives (dbo.SP_Fee_CalculatePayslip, dbo.SP_Fee_CalculateSupplement), which check the
-- right and the company first.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipReckoned(p_company integer, p_person varchar, p_year integer,
                                                       p_month integer, p_fiat integer, p_steps boolean)
RETURNS jsonb LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_reply jsonb;
BEGIN
    v_reply := Calc.Fun_Fee_Payslip(dbo.Fun_Fee_PayslipInputs(p_company, p_person, p_year, p_month, p_fiat),
                                    p_person, p_year, p_month, p_fiat, p_steps);
    IF v_reply IS NULL OR v_reply ? 'error' THEN
        RAISE EXCEPTION '%', coalesce(v_reply ->> 'error', 'اطلاعات محاسبه فیش پرسنل ' || p_person || ' خوانا نیست.')
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_reply;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipReckoned(integer, varchar, integer, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipReckoned IS
    'A person''s payslip of a month as the server reckons it. For dbo.SP_Fee_CalculatePayslip and dbo.SP_Fee_CalculateSupplement.';
