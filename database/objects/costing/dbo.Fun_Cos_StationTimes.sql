-- A station's working time in a period and what its products or services (p_stat 1 or 2) take of it, in
-- minutes: the capacity (standard: the station's labour and machine capacities of the period; actual: its
-- actual labour and machine time, dbo.Fun_Cos_GetActualInformation) and the time of its kept lines (each
-- line's quantity, forecast or produced, times the labour or machine time of its product tree's root:
-- hours × 60 + minutes + seconds / 60). What is left of the capacity is the unabsorbed time. Reads with the
-- caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_StationTimes(p_company integer, p_period integer, p_station integer,
                                                    p_stat integer, p_actual boolean)
RETURNS TABLE (LabourCapacity numeric, MachineCapacity numeric, LabourTime numeric, MachineTime numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_actual
                THEN dbo.Fun_Cos_GetActualInformation('StationActualTime', -1, p_company, p_period, p_station, 0, 0, 0)
                ELSE (SELECT coalesce(sum(s.WagesCapcity), 0) FROM dbo.Tbl_Main_StationSpecifications s
                       WHERE s.Company = p_company AND s.RNStation = p_station AND s.RNPeriod = p_period) END,
           CASE WHEN p_actual
                THEN dbo.Fun_Cos_GetActualInformation('StationMachineActualTime', -1, p_company, p_period,
                                                      p_station, 0, 0, 0)
                ELSE (SELECT coalesce(sum(s.OverLoadCapcity), 0) FROM dbo.Tbl_Main_StationSpecifications s
                       WHERE s.Company = p_company AND s.RNStation = p_station AND s.RNPeriod = p_period) END,
           coalesce(sum((coalesce(r.Timewage, 0) * 3600 + coalesce(r.TimewageMin, 0) * 60
                         + coalesce(r.TimewageSec, 0)) / 60
                        * coalesce(CASE WHEN p_actual THEN o.ActualProduction ELSE o.PreductionPor END, 0)), 0),
           coalesce(sum((coalesce(r.TimeMachine, 0) * 3600 + coalesce(r.TimeMachineMin, 0) * 60
                         + coalesce(r.TimeMachineSec, 0)) / 60
                        * coalesce(CASE WHEN p_actual THEN o.ActualProduction ELSE o.PreductionPor END, 0)), 0)
      FROM dbo.Tbl_Cos_DefineObjectStation o
      JOIN dbo.Tbl_Por_NewProductTree r
        ON r.Company = o.Company AND r.Parent = 0 AND r.RNObject = o.RNProduct AND r.KindOfService = o.Stat
       AND r.MethodsCode = coalesce(o.MethodCode, 0)
     WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station AND o.Stat = p_stat
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_StationTimes(integer, integer, integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_StationTimes IS
    'A station''s labour and machine capacity of a period and the time its kept lines take. Called by TForm_Cos_ProductInStation.';
