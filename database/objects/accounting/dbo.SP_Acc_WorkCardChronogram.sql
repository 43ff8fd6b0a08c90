-- The prior-year adjustments worksheet: for every account of a level under the restrictions of the
-- drill-down (record numbers of whole accounts, so a code never catches a longer one), the balance at the
-- start of the period, the turnover within it and the balance at its end, in rials or in currency. The
-- period spans fiscal years: by dates it runs from the start date to the end date; by voucher numbers
-- within one year it is that year's numbers, across years the dates of those numbers. The figures are the
-- account review's (dbo.SP_Acc_AccountPerusal), which takes the user and the branches from the session.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_WorkCardChronogram(
    p_company integer,
    p_level text,
    p_currency boolean,
    p_start_year varchar,
    p_end_year varchar,
    p_by_date boolean,
    p_start_date varchar DEFAULT NULL,
    p_end_date varchar DEFAULT NULL,
    p_start_no integer DEFAULT NULL,
    p_end_no integer DEFAULT NULL,
    p_totals integer[] DEFAULT NULL,
    p_moeins integer[] DEFAULT NULL,
    p_formals integer[] DEFAULT NULL,
    p_cost_centres integer[] DEFAULT NULL,
    p_projects integer[] DEFAULT NULL,
    p_valutas integer[] DEFAULT NULL,
    p_no_zero boolean DEFAULT false)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, StartlDebtor numeric, StartCreditor numeric,
               PerusalDebtor numeric, PerusalCreditor numeric, DebrisDebtor numeric, DebrisCreditor numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_by_date boolean := p_by_date OR p_start_year IS DISTINCT FROM p_end_year;
    v_start varchar := p_start_date;
    v_end varchar := p_end_date;
BEGIN
    IF p_level NOT IN ('Total', 'Moein', 'Formal', 'CostCenter', 'Project', 'Valuta') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    IF NOT p_by_date AND v_by_date THEN
        SELECT w.StartDate, w.EndDate INTO v_start, v_end
          FROM dbo.Fun_Acc_WorkCardPeriod(p_company, p_start_year, p_end_year, false, NULL, NULL, p_start_no,
                                          p_end_no) w;
        IF v_start IS NULL OR v_end IS NULL THEN
            RETURN;
        END IF;
    END IF;
    RETURN QUERY
    SELECT a.RecNo, a.Code, a.Name,
           CASE WHEN p_currency THEN a.StartVDebtor ELSE a.StartDebtor END,
           CASE WHEN p_currency THEN a.StartVCreditor ELSE a.StartCreditor END,
           CASE WHEN p_currency THEN a.PerusalVDebtor ELSE a.PerusalDebtor END,
           CASE WHEN p_currency THEN a.PerusalVCreditor ELSE a.PerusalCreditor END,
           CASE WHEN p_currency THEN a.DebrisVDebtor ELSE a.DebrisDebtor END,
           CASE WHEN p_currency THEN a.DebrisVCreditor ELSE a.DebrisCreditor END
      FROM dbo.SP_Acc_AccountPerusal(p_company, p_level, v_by_date,
                                     p_start_date => v_start, p_end_date => v_end,
                                     p_end_year => CASE WHEN v_by_date THEN NULL ELSE p_end_year END,
                                     p_start_no => CASE WHEN v_by_date THEN NULL ELSE p_start_no END,
                                     p_end_no => CASE WHEN v_by_date THEN NULL ELSE p_end_no END,
                                     p_totals => p_totals, p_moeins => p_moeins, p_formals => p_formals,
                                     p_cost_centres => p_cost_centres, p_projects => p_projects,
                                     p_valutas => p_valutas, p_no_zero => p_no_zero) a;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_WorkCardChronogram FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_WorkCardChronogram TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_WorkCardChronogram IS
    'The prior-year adjustments worksheet: start balances, turnover and end balances of a level''s accounts over a span of fiscal years. Read by the prior-year adjustments worksheet window.';
