-- The budget stations with shifts saved for a standard period, for the station base data's list of saved
-- stations: per station its code and name, the number of its shifts and the period's manpower and machine
-- capacity in hours. Read with the caller's rights, as the shifts themselves.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_StationInformationList(p_company integer, p_period integer)
RETURNS TABLE (RecNo integer, CodeCostCenter varchar, NameCostCenter varchar, RNGroupFormal integer,
               Shifts bigint, WagesCapcity numeric, OverLoadCapcity numeric)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT c.RecNo, c.CodeCostCenter::varchar, c.NameCostCenter::varchar, c.RNGroupFormal, count(*),
           trim_scale(coalesce(sum(s.WagesCapcity), 0)), trim_scale(coalesce(sum(s.OverLoadCapcity), 0))
      FROM Tbl_Bud_StationSpecifications s
      JOIN Tbl_Bud_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = s.RNStation
     WHERE s.Company = p_company AND s.RNPeriod = p_period
     GROUP BY c.RecNo, c.CodeCostCenter, c.NameCostCenter, c.RNGroupFormal
     ORDER BY c.CodeCostCenter
$$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_StationInformationList(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_StationInformationList IS
    'The stations with shifts saved for a period. Read by the station base data window''s list of saved stations.';
