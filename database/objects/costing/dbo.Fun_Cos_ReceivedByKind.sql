-- What each receiving line of the period's station allocations took of each kind of cost factor (1 wages,
-- 2 overheads), in the run asked (0 standard, 1 actual): the line's share, fixed and variable parts in
-- the proportion of the allocation's chosen accounts of that kind to all of them, in whole rials.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ReceivedByKind(p_company integer, p_period integer, p_actual smallint)
RETURNS TABLE (RefId integer, RNGiver integer, RNStation integer, RNProject integer, Kind smallint, Share numeric,
               FixShare numeric, VariableShare numeric)
LANGUAGE sql STABLE AS $$
    WITH kinds AS (
        SELECT t.RefId, y.Kind::smallint AS Kind,
               sum(CASE WHEN p_actual = 1 THEN t.ActualSumCost ELSE t.SumCost END) AS Cost,
               sum(sum(CASE WHEN p_actual = 1 THEN t.ActualSumCost ELSE t.SumCost END)) OVER (PARTITION BY t.RefId)
                   AS Total
          FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
          JOIN dbo.Tbl_Cos_HeadSharingStations h ON h.Company = t.Company AND h.Id = t.RefId
          JOIN dbo.Tbl_Acc_DefineTypeMoein y ON y.Company = t.Company AND y.RecNo = t.RNMoeinType
         WHERE t.Company = p_company AND h.RNPeriod = p_period
         GROUP BY t.RefId, y.Kind)
    SELECT d.RefId, h.RNStation, d.RNStation, d.RNProject, k.Kind,
           round(coalesce(CASE WHEN p_actual = 1 THEN d.ActualShare ELSE d.StandardShare END, 0) * k.Cost / k.Total, 0),
           round(coalesce(CASE WHEN p_actual = 1 THEN d.ActualFixShare ELSE d.StandardFixShare END, 0) * k.Cost
                 / k.Total, 0),
           round(coalesce(CASE WHEN p_actual = 1 THEN d.ActualVariableShare ELSE d.StandardVariableShare END, 0)
                 * k.Cost / k.Total, 0)
      FROM dbo.Tbl_Cos_DetailSharingStations d
      JOIN dbo.Tbl_Cos_HeadSharingStations h ON h.Company = d.Company AND h.Id = d.RefId
      JOIN kinds k ON k.RefId = d.RefId AND k.Total <> 0
     WHERE d.Company = p_company AND h.RNPeriod = p_period
       AND CASE WHEN p_actual = 1 THEN d.ActualShare ELSE d.StandardShare END IS NOT NULL
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ReceivedByKind(integer, integer, smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ReceivedByKind IS
    'The period''s station allocation lines split by wages and overheads. Called by the period report and the allocation to products.';
