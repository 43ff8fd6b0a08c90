-- A service department's allocation as computed from the company's rows: every cost-factor type of
-- p_types with a booked cost above 0 (dbo.Fun_Cos_BookedCosts) takes the next share column (1 to 6, in the
-- types' order), and is spread over the cost centres of the receiving kinds (0 production, 1 service,
-- 2 administrative) other than the giver by their values of the costing driver p_portion in the period
-- (the run's value: standard or actual). One row per receiver and column; a receiver's Share is NULL when
-- the values total 0, a type's column NULL when no type has a cost.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_CenterShares(p_company integer, p_period integer, p_station integer,
                                                    p_portion integer, p_typeaccount smallint, p_kinds integer[],
                                                    p_types integer[], p_actual smallint)
RETURNS TABLE (RNCostCenter integer, CodeCostCenter varchar, NameCostCenter varchar, Value numeric,
               Col integer, RNTypeMoein integer, TypeName varchar, SumCost numeric, Share numeric)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH types AS (
        SELECT row_number() OVER (ORDER BY y.RecNo)::integer AS Col, y.RecNo, y.TypeName, round(sum(b.Cost), 0) AS Cost
          FROM dbo.Fun_Cos_BookedCosts(p_company, p_period, p_station, p_typeaccount, NULL, 0::smallint) b
          JOIN dbo.Tbl_Acc_DefineTypeMoein y ON y.Company = p_company AND y.RecNo = b.RNMoeinType
         WHERE y.RecNo = ANY (p_types)
         GROUP BY y.RecNo, y.TypeName
        HAVING round(sum(b.Cost), 0) > 0),
    receivers AS (
        SELECT row_number() OVER (ORDER BY c.CodeCostCenter, c.RecNo)::integer AS Line, c.RecNo, c.CodeCostCenter,
               c.NameCostCenter,
               coalesce((SELECT sum(coalesce(CASE WHEN p_actual = 1 THEN v.ActualValue ELSE v.Value END, 0))
                           FROM dbo.Tbl_Cos_ValuePortion v
                          WHERE v.Company = c.Company AND v.RNStation = c.RecNo AND v.RNPeriod = p_period
                            AND v.RNPortion = p_portion), 0) AS Value
          FROM dbo.Tbl_Acc_DefineCostCenter c
         WHERE c.Company = p_company AND c.RecNo <> p_station AND c.IndexTypeCostCenter = ANY (p_kinds)),
    shares AS (
        SELECT s.Line, s.Col, s.Share
          FROM dbo.Fun_Cos_SpreadColumns((SELECT array_agg(t.Cost ORDER BY t.Col) FROM types t),
                                         (SELECT array_agg(r.Value ORDER BY r.Line) FROM receivers r)) s)
    SELECT r.RecNo, r.CodeCostCenter, r.NameCostCenter, r.Value, t.Col, t.RecNo, t.TypeName, t.Cost, s.Share
      FROM receivers r
      LEFT JOIN types t ON true
      LEFT JOIN shares s ON s.Line = r.Line AND s.Col = t.Col
     ORDER BY r.Line, t.Col;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_CenterShares(integer, integer, integer, integer, smallint, integer[], integer[],
                                                   smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_CenterShares IS
    'A service department''s costs per type over the receiving departments by a costing driver. Called by TForm_Cos_CostPortion and its save.';
