-- The day rows of the sales, production or purchase forecast (p_forecast 'Sal', 'Pro' or 'Buy') of one
-- period, centre, budget kind and branch: every row gets one for each working day of its period that it
-- lacks. Runs with the caller's rights; called by the forecasts' saves.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ForecastWorkingDays(p_forecast text, p_company integer, p_period integer,
                                                         p_centre integer, p_kind integer, p_arm integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    -- The three forecasts differ only in these names, all fixed here.
    v_rows text := lower('Tbl_Bud_' || p_forecast || 'Object');
    v_days text := lower('Tbl_Bud_' || p_forecast || 'ObjectDetail');
    v_key text := lower('RN' || p_forecast || 'Object');
BEGIN
    IF p_forecast NOT IN ('Sal', 'Pro', 'Buy') THEN
        RAISE EXCEPTION 'forecast % unknown', p_forecast USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format(
        'INSERT INTO dbo.%2$I (Company, %3$I, RNCalendar)'
        ' SELECT s.Company, s.RecNo, c.Id'
        '   FROM dbo.%1$I s'
        '   JOIN dbo.Tbl_Cos_Calendar c ON c.Company = s.Company AND c.RNPeriod = s.RefMaster AND coalesce(c.Holiday, 0) = 0'
        '  WHERE s.Company = $1 AND s.RefMaster = $2 AND s.RNCostCenter = $3 AND s.BudgetKind = $4'
        '    AND coalesce(s.RNArm, 0) = coalesce($5, 0)'
        ' ON CONFLICT (Company, %3$I, RNCalendar) DO NOTHING',
        v_rows, v_days, v_key)
        USING p_company, p_period, p_centre, p_kind, p_arm;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_ForecastWorkingDays(text, integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ForecastWorkingDays(text, integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ForecastWorkingDays IS
    'A forecast''s working-day rows. Called by dbo.SP_Bud_SaveSalObject, dbo.SP_Bud_SaveProObject and dbo.SP_Bud_SaveBuyObject.';
