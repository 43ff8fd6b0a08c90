-- What the product cost reports read of each product line of a station in a period (one product when
-- p_product is not 0): its quantities (typed, else the period's documents) and material figures, its station's wage and overhead sheets' rows
-- for it (same product, kind of service and method) and the station's absorption rates. Reads with the
-- caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ProductCostSources(p_company integer, p_period integer, p_product integer)
RETURNS TABLE (RNStation integer, RNProduct integer, MethodCode integer, Stat smallint, CodeObject varchar,
               NameObject varchar, NameStation varchar, Forecast numeric, StandardRate numeric,
               StandardCost numeric, Produced numeric, Own numeric, OwnRate numeric, ServiceRate numeric,
               ActualMaterial numeric, Priced boolean, WageStandard numeric, WageStandardCost numeric,
               WageFix numeric, WageVariable numeric, WageRate numeric, WageFixCost numeric,
               WageVariableCost numeric, WageCost numeric, OverStandard numeric, OverStandardCost numeric,
               OverFix numeric, OverVariable numeric, OverRate numeric, OverFixCost numeric,
               OverVariableCost numeric, OverCost numeric, Absorption numeric, ActualAbsorption numeric,
               ActualAbsorptionFix numeric, ActualAbsorptionVariable numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.RNStation, s.RNProduct, s.MethodCode, s.Stat, v.CodeObject::varchar, v.NameObject::varchar,
           cc.NameCostCenter::varchar, coalesce(s.PreductionPor, 0), coalesce(s.StandardCostofProduction, 0),
           coalesce(s.TotalStandardCostofProduction, 0), coalesce(q.Produced, 0), coalesce(q.Own, 0),
           coalesce(s.ActualCostofProduction, 0),
           coalesce(s.ActualCostofService, 0), coalesce(s.TotalActualCostofProduction, 0),
           EXISTS (SELECT 1 FROM dbo.Tbl_Por_NewProductTree r
                     JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = r.Company AND c.Parent = r.id
                     JOIN dbo.Tbl_Cos_DeterminStandardFee f ON f.Company = c.Company AND f.RNPeriod = s.RNPeriod
                                                          AND f.RNObject = c.RNObject
                    WHERE r.Company = s.Company AND r.Parent = 0 AND r.RNObject = s.RNProduct
                      AND r.KindOfService = s.Stat AND r.MethodsCode = s.MethodCode),
           coalesce(w.StandardRateOfOneProduct, 0), coalesce(w.StandardRateOfProduct, 0),
           coalesce(w.ActualFixRateOfOneProduct, 0), coalesce(w.ActualVariableRateOfOneProduct, 0),
           coalesce(w.ActualRateOfOneProduct, 0), coalesce(w.ActualFixRateOfProduct, 0),
           coalesce(w.ActualVariableRateOfProduct, 0), coalesce(w.ActualRateOfProduct, 0),
           coalesce(o.StandardRateOfOneProduct, 0), coalesce(o.StandardRateOfProduct, 0),
           coalesce(o.ActualFixRateOfOneProduct, 0), coalesce(o.ActualVariableRateOfOneProduct, 0),
           coalesce(o.ActualRateOfOneProduct, 0), coalesce(o.ActualFixRateOfProduct, 0),
           coalesce(o.ActualVariableRateOfProduct, 0), coalesce(o.ActualRateOfProduct, 0),
           coalesce(a.OverheadAbsorptionRate, 0), coalesce(a.ActualOverheadAbsorptionRate, 0),
           coalesce(a.ActualOverheadAbsorptionFixRate, 0), coalesce(a.ActualOverheadAbsorptionVariableRate, 0)
      FROM dbo.Tbl_Cos_DefineObjectStation s
      JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = s.Company AND v.RecNo = s.RNProduct
                                           AND v.KindOfService = s.Stat
      JOIN dbo.Tbl_Acc_DefineCostCenter cc ON cc.Company = s.Company AND cc.RecNo = s.RNStation
      -- The quantities typed win; where none was typed, what the period's documents show, as the product
      -- window and the rate sheets read them.
      CROSS JOIN LATERAL dbo.Fun_Cos_LineProduced(s.Company, s.RNPeriod, s.RNStation, s.RNProduct, s.MethodCode,
                                                  s.Stat, s.ActualProduction, s.ActualProductionOwner) q
      LEFT JOIN LATERAL (
          SELECT d.* FROM dbo.Tbl_Cos_StandardRateOfOneProductDetails d
            JOIN dbo.Tbl_Cos_StandardRateOfOneProduct h ON h.Company = d.Company AND h.Id = d.RefId
           WHERE h.Company = s.Company AND h.RNPeriod = s.RNPeriod AND h.RNStation = s.RNStation AND h.KindIndex = 1
             AND d.RNProduct = s.RNProduct AND d.KindOfService = s.Stat AND d.MethodsCode = s.MethodCode) w ON true
      LEFT JOIN LATERAL (
          SELECT d.* FROM dbo.Tbl_Cos_StandardRateOfOneProductDetails d
            JOIN dbo.Tbl_Cos_StandardRateOfOneProduct h ON h.Company = d.Company AND h.Id = d.RefId
           WHERE h.Company = s.Company AND h.RNPeriod = s.RNPeriod AND h.RNStation = s.RNStation AND h.KindIndex = 2
             AND d.RNProduct = s.RNProduct AND d.KindOfService = s.Stat AND d.MethodsCode = s.MethodCode) o ON true
      LEFT JOIN dbo.Tbl_Cos_OverheadAbsorptionRateOfStation a ON a.Company = s.Company AND a.RNPeriod = s.RNPeriod
                                                             AND a.RNStation = s.RNStation
     WHERE s.Company = p_company AND s.RNPeriod = p_period AND (coalesce(p_product, 0) = 0 OR s.RNProduct = p_product);
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ProductCostSources(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ProductCostSources IS
    'A period''s product lines with their material figures, rate sheets'' rows and absorption rates. Called by dbo.Fun_Cos_ProductCostLines.';
