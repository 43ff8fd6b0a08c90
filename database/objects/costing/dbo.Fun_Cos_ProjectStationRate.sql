-- A station's standard cost rate of one hour in a period: its forecast costs (the overhead forecast's
-- period totals and the salary forecast's, forecast rows only) over its labour and machine capacity in
-- hours, to 3 decimals; a station without capacity divides by 1. The capacities are kept in minutes and an
-- activity's time of a unit is in hours, as the rate sheets count a product's. Reads with the caller's
-- rights, so the company's rows only.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ProjectStationRate(p_company integer, p_period integer, p_station integer,
                                                          OUT cost numeric, OUT hours numeric, OUT rate numeric)
LANGUAGE sql STABLE AS $$
    WITH months AS (
        SELECT count(DISTINCT c.Month) AS n FROM dbo.Tbl_Cos_Calendar c
         WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0),
    cost AS (
        SELECT coalesce((SELECT sum(coalesce(o.TotalAmount, coalesce(o.CostAmount, 0) * months.n))
                           FROM dbo.Tbl_Cos_EstimateCostOverhead o
                          WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station), 0)
               + coalesce((SELECT sum(coalesce(s.TotalAmount, s.PeopleAverageCost * s.CountOfMonths))
                             FROM dbo.Tbl_Cos_EstimateSalaryCosts s
                             JOIN dbo.Tbl_Cos_EstimateSalaryOrganization g ON g.Company = s.Company AND g.Id = s.RefId
                            WHERE g.Company = p_company AND g.RNPeriod = p_period AND g.RNStation = p_station
                              AND NOT g.Actual), 0) AS v
          FROM months),
    hours AS (
        SELECT coalesce(sum(coalesce(sp.WagesCapcity, 0) + coalesce(sp.OverLoadCapcity, 0)), 0) / 60.0 AS v
          FROM Tbl_Main_StationSpecifications sp
         WHERE sp.Company = p_company AND sp.RNPeriod = p_period AND sp.RNStation = p_station)
    SELECT cost.v, hours.v, round(cost.v / CASE WHEN hours.v = 0 THEN 1 ELSE hours.v END, 3) FROM cost, hours;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ProjectStationRate(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ProjectStationRate IS
    'A station''s forecast cost, hours and cost rate of an hour in a period. Called by the activity rates'' fetch and save.';
