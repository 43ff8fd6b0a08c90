-- The material cost of one unit of a product made by a method, over the direct components of its tree
-- root: each component's unit rate is its standard raw-material rate of the period in the unit of the
-- tree line (the second unit's when the line names it, else the main unit's) plus, for a semi-finished
-- component, its allocated cost per unit as a station's product of the period (the allocations of station
-- costs to products, each station's cost over its quantity, added over the stations) and its own material
-- cost kept for the period (weighed by the quantities it was costed for). Each component is one row,
-- however many allocations or determinations it has; a missing figure counts 0. Reads with the caller's
-- rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_MaterialCostBreakdown(p_company integer, p_period integer, p_product integer,
                                                             p_method integer, p_kind integer DEFAULT 1)
RETURNS TABLE (RNObject integer, CodeObject varchar, NameObject varchar, ConSumption numeric,
               StandardFee numeric, Fee numeric)
LANGUAGE sql STABLE AS $$
    WITH root AS (
        SELECT r.id FROM dbo.Tbl_Por_NewProductTree r
         WHERE r.Company = p_company AND r.Parent = 0 AND r.RNObject = p_product
           AND r.KindOfService = coalesce(p_kind, 1) AND r.MethodsCode = coalesce(p_method, 0)
         ORDER BY r.id LIMIT 1),
    allocated AS (
        SELECT a.RNProduct, sum(a.UnitCost) AS UnitCost
          FROM (SELECT d.RNProduct,
                       sum(coalesce(d.CostFixed, 0) + coalesce(d.CostVariable, 0))
                           / nullif(sum(coalesce(d.PreductionPro, 0)), 0) AS UnitCost
                  FROM dbo.Tbl_Cos_HeadCostSharingProduct h
                  JOIN dbo.Tbl_Cos_DetailCostSharingProduct d ON d.Company = h.Company AND d.RefRecno = h.RecNo
                 WHERE h.Company = p_company AND h.RNPeriod = p_period AND h.StateCost = 0
                 GROUP BY d.RNProduct, h.RNStation, h.TypeCost) a
         GROUP BY a.RNProduct),
    kept AS (
        SELECT d.RNProduct,
               coalesce(sum(d.ProductFee * d.PreductionPro) / nullif(sum(d.PreductionPro), 0), avg(d.ProductFee))
                   AS UnitCost
          FROM dbo.Tbl_Cos_HeadDeterminProFee h
          JOIN dbo.Tbl_Cos_DetailDeterminProFee d ON d.Company = h.Company AND d.RefRecno = h.RecNo
         WHERE h.Company = p_company AND h.RNPeriod = p_period AND h.StateCost = 0 AND d.RNProduct <> p_product
         GROUP BY d.RNProduct)
    SELECT c.RNObject, o.CodeObject, o.NameObject, c.ConSumption, u.Rate, round(u.Rate * c.ConSumption, 3)
      FROM root
      JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = root.id
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = c.Company AND o.RecNo = c.RNObject
      LEFT JOIN dbo.Tbl_Cos_DeterminStandardFee f ON f.Company = c.Company AND f.RNPeriod = p_period
                                                 AND f.RNObject = c.RNObject
      LEFT JOIN allocated a ON a.RNProduct = c.RNObject
      LEFT JOIN kept k ON k.RNProduct = c.RNObject
      CROSS JOIN LATERAL (
          SELECT round(CASE WHEN c.RNScruple IS NOT NULL AND c.RNScruple = o.RNSecScruple
                            THEN coalesce(f.ForStandardFee, 0)
                            ELSE coalesce(f.PriStandardFee, f.StandardFee, 0) END
                       + coalesce(a.UnitCost, 0) + coalesce(k.UnitCost, 0), 4) AS Rate) u
     ORDER BY o.CodeObject, c.id;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_MaterialCostBreakdown(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_MaterialCostBreakdown IS
    'The material cost of one unit of a product by its direct components. Called by TForm_Cos_DeterminProFee and dbo.Fun_Cos_MaterialCostLines.';
