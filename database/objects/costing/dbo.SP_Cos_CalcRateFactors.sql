-- The rate window's "محاسبه عوامل": the breakdown of a period's rates by the chosen cost types, from cost
-- accounting's station products (under the rates' change right 1287). A materials type (at most one) takes
-- each item's standard and actual material cost of the period. A wages or overheads type takes what the
-- period's kept station allocations gave each receiving station of that type (a line's share in the
-- proportion of the allocation's accounts of the type to all its accounts, standard and actual run each its
-- own), spread in whole rials over the station's product lines of the period by quantity times the unit's
-- labour time (wages) or machine time (overheads), by quantity alone when no line has that time, as the
-- allocation to products weighs them; forecast quantities for the standard amount, produced ones for the
-- actual. A station's own cost that no allocation gave it is not in it. The quantities are the item's
-- forecast and produced quantities of the period (the second unit's the main one times Equal over Each).
-- The chosen types' earlier breakdown rows of the period are replaced. Returns the number of rows written.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_CalcRateFactors(p_company integer, p_period integer, p_types integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 1287);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'دوره را انتخاب کنید.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTypeMoein t WHERE t.Company = p_company AND t.RecNo = ANY (p_types))
    THEN
        RAISE EXCEPTION 'نوع عامل هزینه را انتخاب کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF (SELECT count(*) FROM dbo.Tbl_Acc_DefineTypeMoein t
         WHERE t.Company = p_company AND t.RecNo = ANY (p_types) AND t.Kind = 0) > 1
    THEN
        RAISE EXCEPTION 'تنها یک نوع عامل مواد انتخاب شود.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTypeMoein t
                WHERE t.Company = p_company AND t.RecNo = ANY (p_types) AND t.Kind IN (1, 2)
                  AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins m
                                    JOIN dbo.Tbl_Cos_HeadSharingStations h ON h.Company = m.Company AND h.Id = m.RefId
                                   WHERE m.Company = p_company AND h.RNPeriod = p_period
                                     AND m.RNMoeinType = t.RecNo)) THEN
        RAISE EXCEPTION 'عوامل دستمزد و سربار پس از تسهیم هزینه ایستگاه ها محاسبه می شوند.'
            USING ERRCODE = 'no_data_found';
    END IF;

    DELETE FROM dbo.Tbl_Clr_StandardRate_Detail d
     USING dbo.Tbl_Clr_StandardRate r
     WHERE d.Company = p_company AND d.RNTypeMoein = ANY (p_types) AND r.Company = d.Company
       AND r.RecNo = d.RefRecNo AND r.RNPeriod = p_period;
    WITH types AS (
        SELECT t.RecNo, t.Kind FROM dbo.Tbl_Acc_DefineTypeMoein t
         WHERE t.Company = p_company AND t.RecNo = ANY (p_types)),
    allocated AS (
        SELECT m.RefId, m.RNMoeinType, sum(m.SumCost) AS StdCost, sum(m.ActualSumCost) AS ActCost,
               sum(sum(m.SumCost)) OVER (PARTITION BY m.RefId) AS StdTotal,
               sum(sum(m.ActualSumCost)) OVER (PARTITION BY m.RefId) AS ActTotal
          FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins m
          JOIN dbo.Tbl_Cos_HeadSharingStations h ON h.Company = m.Company AND h.Id = m.RefId
         WHERE m.Company = p_company AND h.RNPeriod = p_period
         GROUP BY m.RefId, m.RNMoeinType),
    received AS (
        SELECT t.RecNo AS RNType, t.Kind, d.RNStation,
               sum(round(coalesce(d.StandardShare, 0) * coalesce(a.StdCost, 0) / nullif(a.StdTotal, 0), 0)) AS Std,
               sum(round(coalesce(d.ActualShare, 0) * coalesce(a.ActCost, 0) / nullif(a.ActTotal, 0), 0)) AS Act
          FROM types t
          JOIN allocated a ON a.RNMoeinType = t.RecNo
          JOIN dbo.Tbl_Cos_DetailSharingStations d ON d.Company = p_company AND d.RefId = a.RefId
         WHERE t.Kind IN (1, 2)
         GROUP BY t.RecNo, t.Kind, d.RNStation),
    lines AS (
        SELECT r.RNType, r.RNStation, r.Std, r.Act, s.RNProduct, s.Stat,
               row_number() OVER (PARTITION BY r.RNType, r.RNStation ORDER BY s.Row, s.RecNo)::integer AS Line,
               coalesce(s.PreductionPor, 0) AS StdQty, coalesce(s.ActualProduction, 0) AS ActQty,
               coalesce(CASE WHEN r.Kind = 1 THEN s.TimeWage ELSE s.OverHeadTime END, 0) AS UnitTime
          FROM received r
          JOIN dbo.Tbl_Cos_DefineObjectStation s ON s.Company = p_company AND s.RNPeriod = p_period
                                                AND s.RNStation = r.RNStation),
    weighed AS (
        SELECT l.*,
               CASE WHEN sum(l.StdQty * l.UnitTime) OVER w <> 0 THEN l.StdQty * l.UnitTime ELSE l.StdQty END
                   AS StdWeight,
               CASE WHEN sum(l.ActQty * l.UnitTime) OVER w <> 0 THEN l.ActQty * l.UnitTime ELSE l.ActQty END
                   AS ActWeight
          FROM lines l WINDOW w AS (PARTITION BY l.RNType, l.RNStation)),
    stations AS (
        SELECT w.RNType, w.RNStation, max(w.Std) AS Std, max(w.Act) AS Act,
               array_agg(w.StdWeight ORDER BY w.Line) AS StdWeights, array_agg(w.ActWeight ORDER BY w.Line) AS ActWeights
          FROM weighed w GROUP BY w.RNType, w.RNStation),
    quantities AS (
        SELECT s.RNProduct, sum(s.PreductionPor) AS StdQty, sum(s.ActualProduction) AS ActQty,
               sum(s.TotalStandardCostofProduction) AS StdMaterial, sum(s.TotalActualCostofProduction) AS ActMaterial
          FROM dbo.Tbl_Cos_DefineObjectStation s
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.Stat = 1
         GROUP BY s.RNProduct),
    costs AS (
        SELECT q.RNProduct, t.RecNo AS RNType, coalesce(q.StdMaterial, 0) AS StdAmount,
               coalesce(q.ActMaterial, 0) AS ActAmount
          FROM quantities q CROSS JOIN types t WHERE t.Kind = 0
        UNION ALL
        SELECT w.RNProduct, w.RNType, sum(coalesce(f.Share, 0)), sum(coalesce(a.Share, 0))
          FROM weighed w
          JOIN stations g ON g.RNType = w.RNType AND g.RNStation = w.RNStation
          LEFT JOIN LATERAL dbo.Fun_Cos_SpreadColumns(ARRAY[g.Std], g.StdWeights) f ON f.Line = w.Line
          LEFT JOIN LATERAL dbo.Fun_Cos_SpreadColumns(ARRAY[g.Act], g.ActWeights) a ON a.Line = w.Line
         WHERE w.Stat = 1
         GROUP BY w.RNProduct, w.RNType),
    priced AS (
        SELECT c.RNProduct, c.RNType, c.StdAmount, c.ActAmount, coalesce(q.StdQty, 0) AS StdQty,
               coalesce(c.StdAmount / nullif(q.StdQty, 0), 0) AS StdRate,
               coalesce(c.ActAmount / nullif(q.ActQty, 0), 0) AS ActRate
          FROM costs c JOIN quantities q ON q.RNProduct = c.RNProduct)
    INSERT INTO dbo.Tbl_Clr_StandardRate_Detail (Company, RefRecNo, RNTypeMoein, StandardAmount, PriValue,
                                                 PriStandardRate, ForValue, ForStandardRate, AcualAmount,
                                                 PriActualRate, ForActualRate)
    SELECT r.Company, r.RecNo, c.RNType, round(c.StdAmount, 3), round(c.StdQty, 3), round(c.StdRate, 3),
           CASE WHEN o.RNSecScruple IS NULL OR coalesce(o.Each, 0) = 0 THEN 0
                ELSE round(c.StdQty * o.Equal / o.Each, 3) END,
           CASE WHEN o.RNSecScruple IS NULL OR coalesce(o.Equal, 0) = 0 THEN 0
                ELSE round(c.StdRate * o.Each / o.Equal, 3) END,
           round(c.ActAmount, 3), round(c.ActRate, 3),
           CASE WHEN o.RNSecScruple IS NULL OR coalesce(o.Equal, 0) = 0 THEN 0
                ELSE round(c.ActRate * o.Each / o.Equal, 3) END
      FROM dbo.Tbl_Clr_StandardRate r
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
      JOIN priced c ON c.RNProduct = r.RNObject
     WHERE r.Company = p_company AND r.RNPeriod = p_period;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_CalcRateFactors(integer, integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_CalcRateFactors(integer, integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_CalcRateFactors IS
    'Breaks a period''s warehouse rates down by the chosen cost types from costing (right 1287). Called through the hook TForm_Cos_SetRateCostInCellar.pCalcFactors.';
