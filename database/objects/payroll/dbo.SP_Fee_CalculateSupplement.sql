-- Calculates a person's supplementary payslip of issue month p_year/p_month (M) made by
-- dbo.SP_Fee_DifferenceMonthFee, in the caller's transaction: each month of the supplement (its new
-- payslips, OrderCode M + 100) is reckoned anew by the server from the stored inputs with the supplement's
-- decree (dbo.Fun_Fee_PayslipReckoned, with the report's steps; the inputs' otherSumAdd is what the
-- supplements issued with that month paid), and dbo.SP_Fee_CalcMotamam, which no user calls, stores the
-- new payslips, their differences and their total. Right 706, the session's company; the person is locked
-- before anything is read. A month the calculation refuses raises its message and nothing is stored.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CalculateSupplement(p_company integer, p_year integer, p_month integer,
                                                          p_person varchar, p_fiat integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_month record;
    v_reply jsonb;
    v_new jsonb := '[]'::jsonb;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 706);
    PERFORM dbo.Fun_Fee_LockPersonel(p_company, p_person);
    FOR v_month IN SELECT n.Year, n.Month
                     FROM Tbl_Fee_MonthFee n
                     JOIN Tbl_Fee_MonthFee s ON s.Company = n.Company AND s.PersonelCode = n.PersonelCode
                                            AND s.Year = p_year AND s.Month = s.OrderCode AND s.OrderCode = p_month
                                            AND s.FiscalYear = n.FiscalYear
                    WHERE n.Company = p_company AND n.PersonelCode = p_person AND n.OrderCode = p_month + 100
                    ORDER BY n.Year, n.Month
    LOOP
        v_reply := dbo.Fun_Fee_PayslipReckoned(p_company, p_person, v_month.Year, v_month.Month, p_fiat, true);
        v_new := v_new || jsonb_build_array(jsonb_build_object(
            'year', v_month.Year, 'month', v_month.Month,
            'sumAdd', v_reply #> '{head,sumAdd}', 'sumUnder', v_reply #> '{head,sumUnder}',
            'pay', v_reply #> '{head,pay}', 'sumIncome', v_reply #> '{head,sumIncome}',
            'items', v_reply -> 'items', 'texts', v_reply -> 'texts', 'steps', v_reply -> 'steps'));
    END LOOP;
    PERFORM dbo.SP_Fee_CalcMotamam(p_company, p_year, p_month, p_person, p_fiat, v_new);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CalculateSupplement(integer, integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_CalculateSupplement(integer, integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_CalculateSupplement IS
    'Calculates and stores a person''s supplementary payslip of a month by the server. Called by the supplementary payslip window.';
