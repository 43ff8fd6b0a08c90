-- The material turnover of a station in a standard period, one row per material (raw or semi-finished
-- item) and product made there with its method: every product line of the period with actual production
-- (all of them, none left out; p_products with p_methods narrows them to those pairs), and as materials the
-- direct components of each product's tree root together with whatever was issued against its receipts.
-- Per pair: the product's forecast and actual quantities; the standard quantity (the tree line's consumption
-- with its waste, times the forecast) and amount (times the period's standard rate in the line's unit, 0
-- without one, in whole rials); the actual quantity and amount (issues 1121 less returns 1041 that refer
-- to the product's receipts 1004 and 1005 of its method at the station in the period, the amounts from the
-- priced stock card). Per material, Consumption is its issues less returns at the station in the period,
-- against any document. Production's daily reports read it as well. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_Circuit(p_company integer, p_period integer, p_station integer,
                                               p_products integer[] DEFAULT NULL, p_methods integer[] DEFAULT NULL)
RETURNS TABLE (RNObject integer, CodeObject varchar, NameObject varchar, RNProduct integer, CodeProduct varchar,
               NameProduct varchar, MethodsCode integer, ForecastQuantity numeric, ActualProduction numeric,
               StandardQuantity numeric, StandardAmount numeric, ActualQuantity numeric, ActualAmount numeric,
               Consumption numeric)
LANGUAGE sql STABLE AS $$
    WITH period AS (
        SELECT p.StartDate, p.EndDate FROM dbo.Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_period),
    products AS (
        SELECT s.RNProduct, s.MethodCode, s.Stat, sum(coalesce(s.PreductionPor, 0)) AS Forecast,
               sum(coalesce(s.ActualProduction, 0)) AS Actual
          FROM dbo.Tbl_Cos_DefineObjectStation s
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
           AND coalesce(s.ActualProduction, 0) > 0
           AND (p_products IS NULL
                OR EXISTS (SELECT 1 FROM unnest(p_products, coalesce(p_methods, '{}')) AS f(Product, Method)
                            WHERE f.Product = s.RNProduct AND coalesce(f.Method, 0) = s.MethodCode))
         GROUP BY s.RNProduct, s.MethodCode, s.Stat),
    standard AS (
        SELECT p.RNProduct, p.MethodCode, c.RNObject,
               sum((c.ConSumption + c.ConSumption * c.Overheadtime / 100.0) * p.Forecast) AS Quantity,
               sum(round((c.ConSumption + c.ConSumption * c.Overheadtime / 100.0) * p.Forecast
                         * CASE WHEN c.RNScruple IS NOT NULL AND c.RNScruple = o.RNSecScruple
                                THEN coalesce(f.ForStandardFee, 0)
                                ELSE coalesce(f.PriStandardFee, f.StandardFee, 0) END, 0)) AS Amount
          FROM products p
          JOIN dbo.Tbl_Por_NewProductTree r ON r.Company = p_company AND r.Parent = 0 AND r.RNObject = p.RNProduct
               AND r.KindOfService = p.Stat AND r.MethodsCode = p.MethodCode
          JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = r.Company AND c.Parent = r.id AND c.KindOfService = 1
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = c.Company AND o.RecNo = c.RNObject
          LEFT JOIN dbo.Tbl_Cos_DeterminStandardFee f ON f.Company = c.Company AND f.RNPeriod = p_period
                                                     AND f.RNObject = c.RNObject
         GROUP BY p.RNProduct, p.MethodCode, c.RNObject),
    actual AS (
        SELECT p.RNProduct, p.MethodCode, i.RNObject,
               sum(CASE WHEN i.DIndexDocument = 1041 THEN -1 ELSE 1 END * coalesce(i.PriValue, i.Value, 0)) AS Quantity,
               sum(CASE WHEN i.DIndexDocument = 1041 THEN -1 ELSE 1 END
                   * coalesce((SELECT sum(k.Tot) FROM dbo.Tbl_Clr_CardexObject k
                                WHERE k.Company = i.Company AND k.RefDRecNo = i.DRecNo
                                  AND k.IndexDocument = i.DIndexDocument), 0)) AS Amount
          FROM products p
          CROSS JOIN period pe
          JOIN dbo.Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.RNObject = p.RNProduct
               AND coalesce(d.MethodsCode, 0) = p.MethodCode AND d.RNDCostCenter = p_station
               AND d.DIndexDocument IN (1004, 1005) AND d.DDocumentDate BETWEEN pe.StartDate AND pe.EndDate
          JOIN dbo.Tbl_Clr_DetailDocument i ON i.Company = d.Company AND i.RecNoAdvert = d.DRecNo
               AND i.IndexAdvert = d.DIndexDocument AND i.DIndexDocument IN (1121, 1041)
         GROUP BY p.RNProduct, p.MethodCode, i.RNObject),
    pairs AS (
        SELECT coalesce(s.RNProduct, a.RNProduct) AS RNProduct, coalesce(s.MethodCode, a.MethodCode) AS MethodCode,
               coalesce(s.RNObject, a.RNObject) AS RNObject, s.Quantity AS StdQuantity, s.Amount AS StdAmount,
               a.Quantity AS ActQuantity, a.Amount AS ActAmount
          FROM standard s
          FULL JOIN actual a ON a.RNProduct = s.RNProduct AND a.MethodCode = s.MethodCode AND a.RNObject = s.RNObject),
    consumed AS (
        SELECT i.RNObject,
               sum(CASE WHEN i.DIndexDocument = 1041 THEN -1 ELSE 1 END * coalesce(i.PriValue, i.Value, 0)) AS Quantity
          FROM period pe
          JOIN dbo.Tbl_Clr_DetailDocument i ON i.Company = p_company AND i.DIndexDocument IN (1121, 1041)
               AND i.RNDCostCenter = p_station AND i.DDocumentDate BETWEEN pe.StartDate AND pe.EndDate
         WHERE i.RNObject IN (SELECT x.RNObject FROM pairs x)
         GROUP BY i.RNObject)
    SELECT x.RNObject, o.CodeObject, o.NameObject, x.RNProduct, po.CodeObject, po.NameObject, x.MethodCode,
           p.Forecast, p.Actual, coalesce(x.StdQuantity, 0), coalesce(x.StdAmount, 0), coalesce(x.ActQuantity, 0),
           coalesce(x.ActAmount, 0), coalesce(c.Quantity, 0)
      FROM pairs x
      JOIN products p ON p.RNProduct = x.RNProduct AND p.MethodCode = x.MethodCode
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = x.RNObject
      JOIN dbo.Tbl_Clr_DefineObject po ON po.Company = p_company AND po.RecNo = x.RNProduct
      LEFT JOIN consumed c ON c.RNObject = x.RNObject
     ORDER BY o.CodeObject, po.CodeObject, x.MethodCode;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_Circuit(integer, integer, integer, integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_Circuit IS
    'A station''s material turnover of a period, per material and product. Called by TForm_Cos_Circuit and production''s daily reports.';
