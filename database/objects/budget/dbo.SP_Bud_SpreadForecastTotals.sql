-- Spreads the totals typed in the session's production or purchase forecast list (p_forecast 'Pro':
-- Tbl_Bud_TempProObject's ProObject into the days' ProObject; 'Buy': Tbl_Bud_TempBuyObject's SumQtyBuy
-- into the days' QtyBuy): a typed total that differs from its row's days is spread over the days to two
-- decimals, the last day taking the rest, so the days keep the total. Runs with the caller's rights; called
-- by the two forecasts' saves after their day rows are made (dbo.SP_Bud_ForecastWorkingDays).
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SpreadForecastTotals(p_forecast text, p_company integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    -- The two forecasts differ only in these names, all fixed here.
    v_days text := lower('Tbl_Bud_' || p_forecast || 'ObjectDetail');
    v_key text := lower('RN' || p_forecast || 'Object');
    v_temp text := lower('Tbl_Bud_Temp' || p_forecast || 'Object');
    v_typed text := CASE p_forecast WHEN 'Pro' THEN 'proobject' WHEN 'Buy' THEN 'sumqtybuy' END;
    v_day text := CASE p_forecast WHEN 'Pro' THEN 'proobject' WHEN 'Buy' THEN 'qtybuy' END;
BEGIN
    IF v_typed IS NULL THEN
        RAISE EXCEPTION 'forecast % unknown', p_forecast USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format(
        'UPDATE dbo.%1$I d'
        '   SET %5$I = (dbo.Fun_Cos_Spread(x.Typed, x.Days::integer, 2))[x.n]'
        '  FROM (SELECT d2.DRecNo, t.%4$I AS Typed,'
        '               row_number() OVER (PARTITION BY d2.%2$I ORDER BY c.PersianDate, c.Id) AS n,'
        '               count(*) OVER (PARTITION BY d2.%2$I) AS Days'
        '          FROM pg_temp.%3$I t'
        '          JOIN dbo.%1$I d2 ON d2.Company = $1 AND d2.%2$I = t.RecNo'
        '          JOIN dbo.Tbl_Cos_Calendar c ON c.Id = d2.RNCalendar'
        '         WHERE t.Company = $1 AND t.%4$I IS NOT NULL'
        '           AND t.%4$I IS DISTINCT FROM (SELECT coalesce(sum(d3.%5$I), 0) FROM dbo.%1$I d3'
        '                                         WHERE d3.Company = $1 AND d3.%2$I = t.RecNo)) x'
        ' WHERE d.Company = $1 AND d.DRecNo = x.DRecNo',
        v_days, v_key, v_temp, v_typed, v_day)
        USING p_company;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_SpreadForecastTotals(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SpreadForecastTotals(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SpreadForecastTotals IS
    'Spreads a forecast list''s typed totals over its days. Called by dbo.SP_Bud_SaveProObject and dbo.SP_Bud_SaveBuyObject.';
