-- The lines of a station's rate sheet of a period, kind (1 wage, 2 overhead) and method, computed now from
-- the company's rows: one per product or service of the station in the period. Standard: the station's
-- forecast cost C (kind 1 the salary forecast, forecast rows only; kind 2 the overhead forecast) over the
-- method's base B (0 labour capacity, 1 machine capacity, both in hours, 2 forecast quantity of the products with a tree,
-- 3 standard material cost of the products, 4 the wage forecast) gives the station average A = C / B to 3
-- decimals (0 when B is 0); a unit's rate is A times its factor (its labour time, machine time, 1, its
-- material rate or its standard wage rate of the station's wage sheet), its cost the rate times the
-- forecast quantity. Actual: the station's actual fixed, variable and total cost over the actual quantity
-- (method 2, over the lines' own quantities) or by the product's share of the actual material cost (method 3); the other methods have no
-- actual base, so their actual figures stay NULL. Reads with the caller's rights.
DROP FUNCTION IF EXISTS dbo.Fun_Cos_RateSheetLines(integer, integer, integer, integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_RateSheetLines(p_company integer, p_period integer, p_station integer,
                                                      p_kind integer, p_method integer, p_actual boolean)
RETURNS TABLE (Seq bigint, RNProduct integer, MethodsCode integer, KindOfService smallint, CodeObject varchar,
               NameObject varchar, Quantity numeric, UnitTime numeric, WageRate numeric, Average numeric,
               Material numeric, Rate numeric, Cost numeric, FixRate numeric, VariableRate numeric,
               FixCost numeric, VariableCost numeric, StationCost numeric, StationBase numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_months integer;
    v_wage numeric;
    v_cost numeric;
    v_base numeric;
    v_average numeric;
    v_fix numeric;
    v_variable numeric;
BEGIN
    SELECT count(DISTINCT c.Month) INTO v_months FROM dbo.Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0;
    SELECT coalesce(sum(coalesce(c.TotalAmount, c.PeopleAverageCost * c.CountOfMonths)), 0) INTO v_wage
      FROM dbo.Tbl_Cos_EstimateSalaryCosts c
      JOIN dbo.Tbl_Cos_EstimateSalaryOrganization o ON o.Company = c.Company AND o.Id = c.RefId
     WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station AND NOT o.Actual;

    IF NOT coalesce(p_actual, false) THEN
        IF p_kind = 1 THEN
            v_cost := v_wage;
        ELSE
            SELECT coalesce(sum(coalesce(o.TotalAmount, coalesce(o.CostAmount, 0) * v_months)), 0) INTO v_cost
              FROM dbo.Tbl_Cos_EstimateCostOverhead o
             WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station;
        END IF;
        IF p_method IN (0, 1) THEN
            -- The capacities are kept in minutes and a unit's times in hours: the base is the hours.
            SELECT coalesce(sum(CASE WHEN p_method = 0 THEN sp.WagesCapcity ELSE sp.OverLoadCapcity END), 0) / 60.0
              INTO v_base
              FROM Tbl_Main_StationSpecifications sp
             WHERE sp.Company = p_company AND sp.RNPeriod = p_period AND sp.RNStation = p_station;
        ELSIF p_method = 2 THEN
            SELECT coalesce(sum(s.PreductionPor), 0) INTO v_base FROM dbo.Tbl_Cos_DefineObjectStation s
             WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
               AND EXISTS (SELECT 1 FROM dbo.Tbl_Por_NewProductTree r
                            WHERE r.Company = s.Company AND r.Parent = 0 AND r.RNObject = s.RNProduct
                              AND r.KindOfService = s.Stat AND r.MethodsCode = s.MethodCode);
        ELSIF p_method = 3 THEN
            SELECT coalesce(sum(s.TotalStandardCostofProduction), 0) INTO v_base
              FROM dbo.Tbl_Cos_DefineObjectStation s
             WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station AND s.Stat = 1;
        ELSE
            v_base := v_wage;
        END IF;
        v_average := CASE WHEN v_base = 0 THEN 0 ELSE round(v_cost / v_base, 3) END;
    ELSE
        v_cost := dbo.Fun_Cos_GetActualInformation(CASE p_kind WHEN 1 THEN 'StationWage' ELSE 'StationOverLoad' END,
                                                   0, p_company, p_period, p_station, 0, 0, 0);
        v_fix := dbo.Fun_Cos_GetActualInformation(CASE p_kind WHEN 1 THEN 'StationWageFix'
                                                  ELSE 'StationOverLoadFix' END, 0, p_company, p_period, p_station,
                                                  0, 0, 0);
        v_variable := dbo.Fun_Cos_GetActualInformation(CASE p_kind WHEN 1 THEN 'StationWageValiable'
                                                       ELSE 'StationOverLoadValiable' END, 0, p_company, p_period,
                                                       p_station, 0, 0, 0);
        v_cost := coalesce(v_cost, 0);
        v_fix := coalesce(v_fix, 0);
        v_variable := coalesce(v_variable, 0);
        v_base := CASE WHEN p_method IN (2, 3)
                       THEN coalesce(dbo.Fun_Cos_GetActualInformation('Station', p_method, p_company, p_period,
                                                                      p_station, 0, 0, 1), 0) END;
    END IF;

    RETURN QUERY
    WITH lines AS (
        SELECT row_number() OVER (ORDER BY s.Row, s.RecNo) AS Seq, s.RNProduct, s.MethodCode, s.Stat,
               v.CodeObject::varchar AS CodeObject, v.NameObject::varchar AS NameObject,
               coalesce(s.PreductionPor, 0) AS Forecast, ps.time_wage, ps.time_machine,
               CASE WHEN coalesce(ps.material_cost, 0) <> 0 THEN ps.material_cost
                    ELSE coalesce((SELECT d.FEEObject FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro d
                                     JOIN dbo.Tbl_Cos_HeadDeterminCostObjOfPro h
                                       ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                                    WHERE d.Company = s.Company AND h.RNPeriod = s.RNPeriod
                                      AND h.RNStation = s.RNStation AND d.RNObject = s.RNProduct
                                    ORDER BY d.DRecNo LIMIT 1), 0) END AS Material,
               coalesce((SELECT d.StandardRateOfOneProduct FROM dbo.Tbl_Cos_StandardRateOfOneProductDetails d
                           JOIN dbo.Tbl_Cos_StandardRateOfOneProduct h ON h.Company = d.Company AND h.Id = d.RefId
                          WHERE h.Company = s.Company AND h.RNPeriod = s.RNPeriod AND h.RNStation = s.RNStation
                            AND h.KindIndex = 1 AND d.DKindIndex = 1 AND d.RNProduct = s.RNProduct
                            AND d.KindOfService = s.Stat AND d.MethodsCode = s.MethodCode), 0) AS Wage,
               CASE WHEN coalesce(s.ActualProduction, 0) > 0 THEN s.ActualProduction
                    WHEN p_actual THEN coalesce(dbo.Fun_Cos_GetActualInformation('Product', 2, s.Company, s.RNPeriod,
                                                    s.RNStation, s.RNProduct, s.MethodCode, s.Stat), 0)
                    ELSE 0 END AS Produced,
               CASE WHEN p_actual AND p_method = 3
                    THEN coalesce(dbo.Fun_Cos_GetActualInformation('Product', 3, s.Company, s.RNPeriod, s.RNStation,
                                                                   s.RNProduct, s.MethodCode, 1), 0) END AS Used
          FROM dbo.Tbl_Cos_DefineObjectStation s
          JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = s.Company AND v.RecNo = s.RNProduct
                                               AND v.KindOfService = s.Stat
          CROSS JOIN LATERAL dbo.Fun_Cos_ProductStandard(s.Company, s.RNPeriod, s.RNProduct, s.Stat, s.MethodCode) ps
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station),
    based AS (
        -- The actual quantity's base is the lines' own quantities, so the costs add up to the station's.
        SELECT l.*, CASE WHEN p_actual AND p_method = 2 THEN sum(l.Produced) OVER () ELSE v_base END AS Base
          FROM lines l),
    figured AS (
        SELECT l.*,
               CASE p_method WHEN 0 THEN l.time_wage WHEN 1 THEN l.time_machine WHEN 2 THEN 1
                             WHEN 3 THEN l.Material ELSE l.Wage END AS Factor,
               CASE WHEN NOT p_actual OR l.Base IS NULL OR l.Base = 0 THEN NULL
                    WHEN p_method = 2 THEN round(v_fix / l.Base, 3) END AS AFixRate,
               CASE WHEN NOT p_actual OR l.Base IS NULL OR l.Base = 0 THEN NULL
                    WHEN p_method = 2 THEN round(v_variable / l.Base, 3) END AS AVariableRate,
               CASE WHEN NOT p_actual OR l.Base IS NULL OR l.Base = 0 THEN NULL
                    WHEN p_method = 2 THEN round(v_cost / l.Base, 3) END AS ATotalRate,
               -- Actual costs of the quantity: fixed, variable and total.
               CASE WHEN NOT p_actual OR l.Base IS NULL THEN NULL
                    WHEN l.Base = 0 THEN 0
                    WHEN p_method = 2 THEN round(v_fix / l.Base, 3) * l.Produced
                    ELSE v_fix * l.Used / l.Base END AS AFix,
               CASE WHEN NOT p_actual OR l.Base IS NULL THEN NULL
                    WHEN l.Base = 0 THEN 0
                    WHEN p_method = 2 THEN round(v_variable / l.Base, 3) * l.Produced
                    ELSE v_variable * l.Used / l.Base END AS AVariable,
               CASE WHEN NOT p_actual OR l.Base IS NULL THEN NULL
                    WHEN l.Base = 0 THEN 0
                    WHEN p_method = 2 THEN round(v_cost / l.Base, 3) * l.Produced
                    ELSE v_cost * l.Used / l.Base END AS ATotal
          FROM based l)
    SELECT f.Seq, f.RNProduct, f.MethodCode, f.Stat, f.CodeObject, f.NameObject,
           CASE WHEN p_actual THEN f.Produced ELSE f.Forecast END,
           CASE p_method WHEN 0 THEN f.time_wage WHEN 1 THEN f.time_machine END,
           f.Wage,
           CASE WHEN p_actual THEN NULL ELSE v_average END,
           f.Material,
           -- A line without a produced quantity has no actual rate of one unit: 0.
           CASE WHEN NOT p_actual THEN v_average * f.Factor
                WHEN f.ATotal IS NULL THEN NULL
                ELSE coalesce(f.ATotalRate, f.ATotal / nullif(f.Produced, 0), 0) END,
           CASE WHEN p_actual THEN f.ATotal ELSE v_average * f.Factor * f.Forecast END,
           CASE WHEN NOT p_actual OR f.AFix IS NULL THEN NULL
                ELSE coalesce(f.AFixRate, f.AFix / nullif(f.Produced, 0), 0) END,
           CASE WHEN NOT p_actual OR f.AVariable IS NULL THEN NULL
                ELSE coalesce(f.AVariableRate, f.AVariable / nullif(f.Produced, 0), 0) END,
           f.AFix, f.AVariable, v_cost, f.Base
      FROM figured f
     ORDER BY f.Seq;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_RateSheetLines(integer, integer, integer, integer, integer, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_RateSheetLines IS
    'A station''s wage or overhead rate lines of a period by a method, standard or actual. Called by the rate sheet''s fetch and save.';
