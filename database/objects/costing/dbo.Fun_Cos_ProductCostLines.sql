-- The product cost report's lines of a period (one product when p_product is not 0), a line per station
-- product numbered by item code, a rate and a cost column per cost component:
-- form 22 budgeted (p_actual false): the products with priced components, their forecast quantity,
--   standard material, the wage and overhead sheets' standard rates and costs and the absorption rate;
-- form 22 actual: the produced quantity (p_tag 1 all, 2 the company's own share, 3 contracted), the actual
--   material, the sheets' actual variable, fixed and total rates and costs (for a share, quantity times
--   rate) and the actual absorption, with the variable, fixed and total costs and the cost of one unit;
-- form 21 absorbed (p_actual false): the produced quantity at the standard rates;
-- form 21 comparison (p_actual true): standard beside actual rates and costs of each component.
-- A line without a quantity divides by 1. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ProductCostLines(p_company integer, p_period integer, p_product integer,
                                                        p_form integer, p_tag integer, p_actual boolean)
RETURNS TABLE (LineNo bigint, RNStation integer, RNProduct integer, CodeObject varchar, NameObject varchar,
               NameStation varchar, MethodsCode text, KindOfService smallint, PreductionPro numeric,
               ScaleObject numeric, ScaleObject1 numeric, AmountNeeded numeric, PeopleAverageCost numeric,
               TimeWage numeric, TimeWage1 numeric, OverHeadTime numeric, OverHeadTime1 numeric,
               SalePrice numeric, SalePrice1 numeric, StationAverageCost numeric, ScaleCost1 numeric,
               FeeObject numeric, FeeObject1 numeric, ratio numeric, ratio1 numeric, WeightPor numeric,
               WeightPor1 numeric, PeopleCount numeric, TotalSum1 numeric, SumVariable numeric,
               SumFix numeric, TotalSum numeric, ScaleCost numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_form = 22 AND NOT coalesce(p_actual, false) THEN
        RETURN QUERY
        SELECT row_number() OVER (ORDER BY s.CodeObject, s.RNStation, s.MethodCode), s.RNStation, s.RNProduct,
               s.CodeObject, s.NameObject, s.NameStation, s.MethodCode::text, s.Stat, s.Forecast,
               s.StandardCost, NULL::numeric, NULL::numeric, NULL::numeric, s.WageStandardCost,
               s.OverStandardCost, s.WageStandard, s.OverStandard, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric,
               s.StandardRate, NULL::numeric, s.Absorption, NULL::numeric, s.Forecast * s.Absorption,
               NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, t.Total,
               t.Total / coalesce(nullif(s.Forecast, 0), 1)
          FROM dbo.Fun_Cos_ProductCostSources(p_company, p_period, p_product) s
          CROSS JOIN LATERAL (SELECT s.StandardCost + s.WageStandardCost + s.OverStandardCost
                                     + s.Forecast * s.Absorption AS Total) t
         WHERE s.Priced;
    ELSIF p_form = 22 THEN
        RETURN QUERY
        WITH q AS (
            SELECT s.*,
                   CASE coalesce(p_tag, 1) WHEN 2 THEN s.Own WHEN 3 THEN s.Produced - s.Own ELSE s.Produced END AS Qty,
                   CASE coalesce(p_tag, 1) WHEN 2 THEN s.Own * s.OwnRate
                                           WHEN 3 THEN (s.Produced - s.Own) * s.ServiceRate
                        ELSE s.Own * s.OwnRate + (s.Produced - s.Own) * s.ServiceRate END AS Material,
                   coalesce(p_tag, 1) NOT IN (2, 3) AS Whole
              FROM dbo.Fun_Cos_ProductCostSources(p_company, p_period, p_product) s),
        c AS (
            SELECT q.*,
                   CASE WHEN q.Whole THEN q.WageVariableCost ELSE q.Qty * q.WageVariable END AS WVar,
                   CASE WHEN q.Whole THEN q.WageFixCost ELSE q.Qty * q.WageFix END AS WFix,
                   CASE WHEN q.Whole THEN q.WageCost ELSE q.Qty * q.WageRate END AS WTot,
                   CASE WHEN q.Whole THEN q.OverVariableCost ELSE q.Qty * q.OverVariable END AS OVar,
                   CASE WHEN q.Whole THEN q.OverFixCost ELSE q.Qty * q.OverFix END AS OFix,
                   CASE WHEN q.Whole THEN q.OverCost ELSE q.Qty * q.OverRate END AS OTot,
                   q.ActualAbsorptionVariable + q.ActualAbsorptionFix AS IVarRate
              FROM q)
        SELECT row_number() OVER (ORDER BY c.CodeObject, c.RNStation, c.MethodCode), c.RNStation, c.RNProduct,
               c.CodeObject, c.NameObject, c.NameStation, c.MethodCode::text, c.Stat, c.Qty,
               CASE WHEN c.Whole THEN c.Material / coalesce(nullif(c.Qty, 0), 1)
                    WHEN p_tag = 2 THEN c.OwnRate ELSE c.ServiceRate END,
               c.Material, c.WageVariable, c.WVar, c.WageFix, c.WFix, c.WageRate, c.WTot, c.OverVariable, c.OVar,
               c.OverFix, c.OFix, c.OverRate, c.OTot, c.IVarRate, c.Qty * c.IVarRate, 0::numeric, 0::numeric,
               c.ActualAbsorption, c.Qty * c.ActualAbsorption,
               c.Material + c.WVar + c.OVar + c.Qty * c.IVarRate, c.WFix + c.OFix,
               c.Material + c.WTot + c.OTot + c.Qty * c.ActualAbsorption,
               (c.Material + c.WTot + c.OTot + c.Qty * c.ActualAbsorption) / coalesce(nullif(c.Qty, 0), 1)
          FROM c;
    ELSIF p_form = 21 AND NOT coalesce(p_actual, false) THEN
        RETURN QUERY
        SELECT row_number() OVER (ORDER BY s.CodeObject, s.RNStation, s.MethodCode), s.RNStation, s.RNProduct,
               s.CodeObject, s.NameObject, s.NameStation, s.MethodCode::text, s.Stat, s.Produced,
               s.Produced * s.StandardRate, NULL::numeric, NULL::numeric, NULL::numeric,
               s.Produced * s.WageStandard, s.Produced * s.OverStandard, s.WageStandard, s.OverStandard,
               NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, s.StandardRate, NULL::numeric,
               s.Absorption, NULL::numeric, s.Produced * s.Absorption, NULL::numeric, NULL::numeric,
               NULL::numeric, NULL::numeric, NULL::numeric, t.Total, t.Total / coalesce(nullif(s.Produced, 0), 1)
          FROM dbo.Fun_Cos_ProductCostSources(p_company, p_period, p_product) s
          CROSS JOIN LATERAL (SELECT s.Produced * (s.StandardRate + s.WageStandard + s.OverStandard + s.Absorption)
                                     AS Total) t;
    ELSIF p_form = 21 THEN
        -- Standard beside actual: material, wage, direct and indirect overhead, and their totals.
        RETURN QUERY
        SELECT row_number() OVER (ORDER BY s.CodeObject, s.RNStation, s.MethodCode), s.RNStation, s.RNProduct,
               s.CodeObject, s.NameObject, s.NameStation, s.MethodCode::text, s.Stat, s.Produced,
               s.ActualMaterial, s.Produced * s.Absorption, s.WageStandard, s.Produced * s.WageStandard,
               s.WageCost, s.OverCost, s.WageRate, s.OverRate, s.Produced * s.StandardRate,
               s.Produced * s.OverStandard, s.OverStandard, s.Absorption, s.OwnRate, NULL::numeric,
               s.ActualAbsorption,
               s.ActualMaterial + s.WageCost + s.OverCost + s.Produced * s.ActualAbsorption,
               s.Produced * s.ActualAbsorption, NULL::numeric, s.StandardRate,
               s.OwnRate + s.WageRate + s.OverRate + s.ActualAbsorption, NULL::numeric, NULL::numeric,
               s.StandardRate + s.WageStandard + s.OverStandard + s.Absorption,
               s.Produced * (s.StandardRate + s.WageStandard + s.OverStandard + s.Absorption)
          FROM dbo.Fun_Cos_ProductCostSources(p_company, p_period, p_product) s;
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ProductCostLines(integer, integer, integer, integer, integer, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ProductCostLines IS
    'The product cost reports'' lines of a period: budgeted, actual, absorbed or compared. Called by dbo.SP_Cos_TempOperationManager (form codes 21 and 22).';
