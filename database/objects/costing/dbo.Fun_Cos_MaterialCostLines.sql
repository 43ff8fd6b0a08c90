-- The products a station makes in a period (its product lines of the period), each with its forecast
-- production, the material cost of one unit (dbo.Fun_Cos_MaterialCostBreakdown) and the cost of the
-- forecast. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_MaterialCostLines(p_company integer, p_period integer, p_station integer)
RETURNS TABLE (RNProduct integer, MethodsCode integer, KindOfService smallint, CodeObject varchar,
               NameObject varchar, PreductionPro numeric, AmountNeeded numeric, TotalSum numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.RNProduct, s.MethodCode, s.Stat, o.CodeObject, o.NameObject, coalesce(s.PreductionPor, 0),
           coalesce(b.Unit, 0), round(coalesce(b.Unit, 0) * coalesce(s.PreductionPor, 0), 3)
      FROM dbo.Tbl_Cos_DefineObjectStation s
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNProduct
      LEFT JOIN LATERAL (SELECT sum(x.Fee) AS Unit
                           FROM dbo.Fun_Cos_MaterialCostBreakdown(s.Company, s.RNPeriod, s.RNProduct, s.MethodCode,
                                                                  s.Stat) x) b ON true
     WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
     ORDER BY s.Row, s.RecNo;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_MaterialCostLines(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_MaterialCostLines IS
    'A station''s products of a period with their material cost. Called by TForm_Cos_DeterminProFee and dbo.SP_Cos_SaveDeterminProFee.';
