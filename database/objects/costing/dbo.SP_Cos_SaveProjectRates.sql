-- Keeps (or, p_clear, empties) the standard cost rate of one unit of every activity of a station in a
-- period: its standard time times the station's rate of an hour (dbo.Fun_Cos_ProjectStationRate). Runs
-- with the caller's rights: the activity rows' change right (403) holds. Returns the rows written.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveProjectRates(p_company integer, p_period integer, p_station integer,
                                                       p_clear boolean)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_rows integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    UPDATE dbo.Tbl_Cos_ProjectStation s
       SET StandardCostOfProduction = CASE WHEN p_clear THEN 0
                                           ELSE coalesce(s.StandardTimeOfProduction, 0) * r.rate END
      FROM dbo.Fun_Cos_ProjectStationRate(p_company, p_period, p_station) r
     WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveProjectRates(integer, integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveProjectRates IS
    'Keeps or empties a station''s activity cost rates of a period. Called by TForm_Cos_StandardRateOfOnePrject.';
