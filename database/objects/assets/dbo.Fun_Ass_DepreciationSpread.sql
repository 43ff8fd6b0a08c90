-- Spreads one depreciation row of an asset (p_amount over p_days of p_year/p_month) over the asset's time
-- sheet of that month. The month's capacity is the yearly estimate (hours or quantity) over the row's days,
-- in whole units, or the recorded use when that is larger; each line takes its use's share of the amount in
-- whole rials (halves away from zero), the last line the remainder of what the whole use absorbs, so the
-- lines never take more than the row and, when the use fills the capacity, take exactly the row. What the
-- use leaves goes to the company's unabsorbed activity on the last line's cost centre. Lines run in the
-- order of cost centre and activity. An asset without a time sheet that month keeps the whole row on the
-- given cost centre and activity. The capacity is never 0 where it divides: a time sheet line holds a use
-- above 0.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_DepreciationSpread(p_company integer, p_asset integer, p_year integer,
                                                          p_month integer, p_days integer, p_amount numeric,
                                                          p_cc integer, p_ccgroup integer, p_prj integer,
                                                          p_prjgroup integer)
RETURNS TABLE (Ord integer, CC integer, CCGroup integer, Prj integer, PrjGroup integer, Amount numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH sheet AS (
        SELECT s.RefCostCenter, s.RefProject, s.Value,
               row_number() OVER (ORDER BY s.RefCostCenter, s.RefProject)::integer AS n,
               count(*) OVER () AS Lines, sum(s.Value) OVER () AS Used
          FROM Tbl_Ass_TimeSheet s
         WHERE s.Company = p_company AND s.RefAsset = p_asset AND s.Year = p_year AND s.Month = p_month),
    cap AS (
        SELECT greatest(round(coalesce((SELECT coalesce(e.Hour, 0) + coalesce(e.Qty, 0) FROM Tbl_Ass_CapacityEstimation e
                                         WHERE e.Company = p_company AND e.RefAsset = p_asset), 0)
                              * greatest(p_days, 0) / 365.0, 0),
                        (SELECT max(s.Used) FROM sheet s)) AS Capacity),
    raw AS (
        SELECT s.*, round(s.Value * abs(p_amount) / c.Capacity, 0) AS Raw,
               round(s.Used * abs(p_amount) / c.Capacity, 0) AS Absorbed
          FROM sheet s CROSS JOIN cap c),
    running AS (
        SELECT r.*, coalesce(sum(r.Raw) OVER (ORDER BY r.n ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Before,
               sum(r.Raw) OVER (ORDER BY r.n) AS Through
          FROM raw r)
    SELECT r.n, r.RefCostCenter, cc.RNGroupFormal, r.RefProject, pr.RNGroupFormal,
           sign(p_amount) * (CASE WHEN r.n = r.Lines THEN r.Absorbed ELSE least(r.Through, r.Absorbed) END
                             - least(r.Before, r.Absorbed))
      FROM running r
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = r.RefCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = p_company AND pr.RecNo = r.RefProject
    UNION ALL
    SELECT r.n + 1, r.RefCostCenter, cc.RNGroupFormal, na.RefProject, pr.RNGroupFormal,
           sign(p_amount) * (abs(p_amount) - r.Absorbed)
      FROM running r
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = r.RefCostCenter
      LEFT JOIN Tbl_Ass_NotAbsorb na ON na.Company = p_company
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = p_company AND pr.RecNo = na.RefProject
     WHERE r.n = r.Lines AND abs(p_amount) > r.Absorbed
    UNION ALL
    SELECT 1, p_cc, p_ccgroup, p_prj, p_prjgroup, p_amount WHERE NOT EXISTS (SELECT 1 FROM sheet)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_DepreciationSpread(integer, integer, integer, integer, integer, numeric, integer,
                                                      integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_DepreciationSpread IS
    'One depreciation row spread over the asset''s time sheet of its month (the rule is in the file''s head). Called by dbo.SP_Ass_BuildPosting.';
