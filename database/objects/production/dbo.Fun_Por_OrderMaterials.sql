-- The materials a confirmed production order row needs and what is still to be issued of each: its product's
-- active tree under the row's making method, each level's quantity its parent's times the node's standard
-- consumption with its normal waste, the nodes chosen by the company's setting ProductTree (1 the leaves at
-- every depth, 2 the root's direct children, otherwise the direct children that are leaves), goods only,
-- summed per material and unit. Issued is what warehouse rows based on the order row took of the material
-- (Clr.Fun_BaseTakes, the one count of the warehouse's check), in the node's unit: the item's second unit
-- when the node names it, else its main unit; PriDebris and ForDebris are what is left in the item's main and
-- second unit (none when it has no second one). A row that is not confirmed needs nothing. A user's role asks
-- for its own company only.
DROP FUNCTION IF EXISTS dbo.Fun_Por_OrderMaterials(integer, integer);
CREATE FUNCTION dbo.Fun_Por_OrderMaterials(p_company integer, p_row integer)
RETURNS TABLE (RNObject integer, RNScruple integer, InMain boolean, Required numeric, Issued numeric,
               Debris numeric, PriDebris numeric, ForDebris numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH RECURSIVE o AS (
        SELECT d.Company, d.DRecNo, d.RNObject, d.KindOfService, d.MethodsCode, d.ConfirmedValue
          FROM Tbl_Por_DetailRequest d
         WHERE d.Company = dbo.Fun_Por_Company(p_company) AND d.DRecNo = p_row AND d.Status = 3),
    x AS (
        SELECT c.id, 2 AS Level, o.ConfirmedValue * c.ConSumption * (1 + coalesce(c.Overheadtime, 0) / 100.0) AS Qty
          FROM o
          JOIN Tbl_Por_NewProductTree r ON r.Company = o.Company AND r.Parent = 0 AND r.RNObject = o.RNObject
                                       AND r.KindOfService = o.KindOfService AND r.MethodsCode = o.MethodsCode
                                       AND r.ProductStatus = 1
          JOIN Tbl_Por_NewProductTree c ON c.Company = r.Company AND c.Parent = r.id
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
           AND CASE kind.Type WHEN 1 THEN f.Leaf WHEN 2 THEN x.Level = 2 ELSE x.Level = 2 AND f.Leaf END),
    needs AS (
        SELECT n.RNObject, n.RNScruple, n.InMain, round(sum(n.Qty), 3) AS Required
          FROM nodes n GROUP BY n.RNObject, n.RNScruple, n.InMain)
    SELECT n.RNObject, n.RNScruple, n.InMain, n.Required, coalesce(u.Issued, 0), l.Debris,
           CASE WHEN n.InMain OR coalesce(i.Equal, 0) = 0 THEN l.Debris ELSE round(l.Debris * i.Each / i.Equal, 3) END,
           CASE WHEN coalesce(i.RNSecScruple, 0) = 0 THEN NULL WHEN NOT n.InMain THEN l.Debris
                WHEN coalesce(i.Each, 0) <> 0 THEN round(l.Debris * i.Equal / i.Each, 3) END
      FROM needs n
      JOIN Tbl_Clr_DefineObject i ON i.Company = p_company AND i.RecNo = n.RNObject
      LEFT JOIN LATERAL (SELECT sum(CASE WHEN n.InMain THEN b.Pri ELSE b.Sec END) AS Issued
                           FROM Clr.Fun_BaseTakes(p_company, 4001, p_row, n.RNObject, false, 1121) b) u ON true
     CROSS JOIN LATERAL (SELECT round(n.Required - coalesce(u.Issued, 0), 3) AS Debris) l
     ORDER BY n.RNObject
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_OrderMaterials(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_OrderMaterials(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_OrderMaterials IS
    'The materials of a confirmed production order row with what is still to be issued. Read by dbo.Fun_Por_OrderRemainders, Clr.SP_CheckBaseTakes and the production order remainder window (TForm_Clr_RemindOFProduct).';
