-- The materials p_qty of a product (an item, or a service when p_kind is not 1) needs by its active tree
-- under making method p_method: each level's quantity its parent's times the node's standard consumption
-- with its normal waste, the nodes chosen by the company's setting ProductTree (1 the leaves at every depth,
-- 2 the root's direct children, otherwise the direct children that are leaves), goods only, summed per
-- material and unit. InMain: the node's unit is the item's main unit.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_BreakdownNeeds(p_company integer, p_kind integer, p_object integer,
                                                 p_method integer, p_qty numeric)
RETURNS TABLE (RNObject integer, RNScruple integer, InMain boolean, Required numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH RECURSIVE x AS (
        SELECT c.id, 2 AS Level, p_qty * c.ConSumption * (1 + coalesce(c.Overheadtime, 0) / 100.0) AS Qty
          FROM Tbl_Por_NewProductTree r
          JOIN Tbl_Por_NewProductTree c ON c.Company = r.Company AND c.Parent = r.id
         WHERE r.Company = p_company AND r.Parent = 0 AND r.RNObject = p_object AND r.KindOfService = p_kind
           AND r.MethodsCode = p_method AND r.ProductStatus = 1
        UNION ALL
        SELECT c.id, x.Level + 1, x.Qty * c.ConSumption * (1 + coalesce(c.Overheadtime, 0) / 100.0)
          FROM x JOIN Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = x.id
         WHERE x.Level < 50),
    kind AS (
        SELECT coalesce((SELECT m.ProductTree FROM Main.Tbl_SystemManager m WHERE m.Company = p_company), 0) AS Type),
    nodes AS (
        SELECT t.RNObject, coalesce(t.RNScruple, i.RNScruple) AS RNScruple,
               coalesce(t.RNScruple, i.RNScruple) IS NOT DISTINCT FROM i.RNScruple AS InMain, x.Qty
          FROM x
          JOIN Tbl_Por_NewProductTree t ON t.Company = p_company AND t.id = x.id
          JOIN Tbl_Clr_DefineObject i ON i.Company = p_company AND i.RecNo = t.RNObject
          CROSS JOIN kind
          CROSS JOIN LATERAL (SELECT NOT EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree l
                                                  WHERE l.Company = p_company AND l.Parent = t.id) AS Leaf) f
         WHERE t.KindOfService = 1
           AND CASE kind.Type WHEN 1 THEN f.Leaf WHEN 2 THEN x.Level = 2 ELSE x.Level = 2 AND f.Leaf END)
    SELECT n.RNObject, n.RNScruple, n.InMain, round(sum(n.Qty), 3)
      FROM nodes n GROUP BY n.RNObject, n.RNScruple, n.InMain
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_BreakdownNeeds(integer, integer, integer, integer, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_BreakdownNeeds(integer, integer, integer, integer, numeric) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_BreakdownNeeds IS
    'The materials a quantity of a product needs by its tree. Called by dbo.Fun_Por_OrderMaterials and dbo.Fun_Por_DocumentMaterials.';
