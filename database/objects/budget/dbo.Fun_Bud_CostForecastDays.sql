-- The days of a monthly cost forecast in period p_period: every month with a working day takes the monthly
-- amount (or, when a period total is given, its share of the total over the months, the last month taking
-- the rest), spread over the month's working days in whole rials with the last working day taking the rest
-- (dbo.Fun_Cos_Spread), so the days add up to the months and the months to the total.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_CostForecastDays(p_company integer, p_period integer, p_monthly numeric,
                                                        p_total numeric)
RETURNS TABLE (RNCalendar integer, Amount numeric) LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    WITH d AS (
        SELECT c.Id, dense_rank() OVER (ORDER BY c.Month) AS m,
               row_number() OVER (PARTITION BY c.Month ORDER BY c.PersianDate, c.Id) AS i,
               count(*) OVER (PARTITION BY c.Month) AS n
          FROM dbo.Tbl_Cos_Calendar c
         WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0),
    months AS (
        SELECT d.m, d.n, CASE WHEN p_total IS NULL THEN coalesce(p_monthly, 0)
                              ELSE (dbo.Fun_Cos_Spread(p_total, (SELECT max(x.m) FROM d x)::integer, 0))[d.m]
                         END AS Amount
          FROM d GROUP BY d.m, d.n)
    SELECT d.Id, (dbo.Fun_Cos_Spread(months.Amount, d.n::integer, 0))[d.i]
      FROM d JOIN months ON months.m = d.m
     ORDER BY d.Id;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_CostForecastDays(integer, integer, numeric, numeric) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_CostForecastDays IS
    'A monthly cost or period total spread over a period''s working days, keeping its totals. Called by dbo.SP_Bud_SpreadCostForecast.';
