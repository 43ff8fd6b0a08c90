-- A station's cost-factor accounts of a period with their cost (dbo.Fun_Cos_StationFactorCosts), the kind
-- of their type (1 wages, 2 overheads), their sharing basis and the fixed part of the cost as the
-- account's behaviour at the station says (variable 0, mixed its fixed percentage, none or fixed: all).
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_StationFactorParts(p_company integer, p_period integer, p_station integer,
                                                          p_actual smallint)
RETURNS TABLE (RNMoein integer, RNMoeinType integer, Kind smallint, Cost numeric, SharingBasisId integer,
               FixPart numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.RNMoein, f.RNMoeinType, y.Kind::smallint, f.Cost, b.SharingBasisId,
           CASE b.BehaviorIndex WHEN 1 THEN 0 WHEN 2 THEN coalesce(b.FixPrecent, 0) / 100 ELSE 1 END
      FROM dbo.Fun_Cos_StationFactorCosts(p_company, p_period, p_station, p_actual) f
      LEFT JOIN dbo.Tbl_Acc_DefineTypeMoein y ON y.Company = p_company AND y.RecNo = f.RNMoeinType
      LEFT JOIN LATERAL (
          SELECT x.SharingBasisId, x.BehaviorIndex, x.FixPrecent FROM dbo.Tbl_Cos_CostFactorsBehavior x
           WHERE x.Company = p_company AND x.RNPeriod = p_period AND x.RNMoein = f.RNMoein
             AND (x.RNStation = p_station OR x.RNStation IS NULL)
           ORDER BY x.RNStation NULLS LAST LIMIT 1) b ON true
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_StationFactorParts(integer, integer, integer, smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_StationFactorParts IS
    'A station''s cost-factor accounts with their kind and fixed part. Called by the station allocation and the allocation to products.';
