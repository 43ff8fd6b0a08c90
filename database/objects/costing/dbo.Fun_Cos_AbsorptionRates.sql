-- A receiving station's overhead absorption rates of a period by a costing driver: what the period's
-- station allocations gave it (standard or actual shares, their fixed and variable parts) over the
-- driver's value for it in the period (standard or actual), to 4 decimals. A value of 0 gives no rates
-- (NULL), never a division by it. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_AbsorptionRates(p_company integer, p_period integer, p_station integer,
                                                       p_portion integer, p_actual boolean,
                                                       OUT portion_value numeric, OUT received numeric,
                                                       OUT rate numeric, OUT fix_rate numeric,
                                                       OUT variable_rate numeric)
LANGUAGE sql STABLE AS $$
    WITH shares AS (
        SELECT coalesce(sum(CASE WHEN p_actual THEN d.ActualShare ELSE d.StandardShare END), 0) AS total,
               coalesce(sum(CASE WHEN p_actual THEN d.ActualFixShare ELSE d.StandardFixShare END), 0) AS fix,
               coalesce(sum(CASE WHEN p_actual THEN d.ActualVariableShare ELSE d.StandardVariableShare END), 0)
                   AS variable
          FROM dbo.Tbl_Cos_DetailSharingStations d
          JOIN dbo.Tbl_Cos_HeadSharingStations h ON h.Company = d.Company AND h.Id = d.RefId
         WHERE d.Company = p_company AND h.RNPeriod = p_period AND d.RNStation = p_station),
    driver AS (
        SELECT sum(CASE WHEN p_actual THEN v.ActualValue ELSE v.Value END) AS value
          FROM dbo.Tbl_Cos_ValuePortion v
         WHERE v.Company = p_company AND v.RNPeriod = p_period AND v.RNStation = p_station
           AND v.RNPortion = p_portion)
    SELECT driver.value, shares.total,
           round(shares.total / nullif(driver.value, 0), 4), round(shares.fix / nullif(driver.value, 0), 4),
           round(shares.variable / nullif(driver.value, 0), 4)
      FROM shares, driver;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_AbsorptionRates(integer, integer, integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_AbsorptionRates IS
    'A receiving station''s overhead absorption rates of a period by a driver. Called by the absorption rates'' fetch and save.';
