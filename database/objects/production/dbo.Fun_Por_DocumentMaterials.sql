-- The materials a product document's row (a product receipt, a surplus, a disassembly: a warehouse row of
-- kind p_kind) needs by its item's active tree, and what is still to be issued of each: the row's main
-- quantity by the tree of its making method, or of the item's first method when it names none
-- (dbo.Fun_Por_BreakdownNeeds), less what warehouse rows naming the row (IndexAdvert p_kind) moved of the
-- material, in the node's unit. PriDebris and ForDebris are what is left in the item's main and second unit.
-- Read as the user: rows of warehouses the user may not see are neither offered nor counted.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_DocumentMaterials(p_company integer, p_kind integer, p_row integer)
RETURNS TABLE (RNObject integer, RNScruple integer, InMain boolean, Required numeric, Issued numeric,
               Debris numeric, PriDebris numeric, ForDebris numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH needs AS (
        SELECT t.*
          FROM Tbl_Clr_DetailDocument d
         CROSS JOIN LATERAL (SELECT min(r.MethodsCode) AS Method FROM Tbl_Por_NewProductTree r
                              WHERE r.Company = d.Company AND r.Parent = 0 AND r.RNObject = d.RNObject
                                AND r.KindOfService = 1 AND r.ProductStatus = 1
                                AND (coalesce(d.MethodsCode, 0) = 0 OR r.MethodsCode = d.MethodsCode)) m
         CROSS JOIN LATERAL dbo.Fun_Por_BreakdownNeeds(d.Company, 1, d.RNObject, m.Method, d.PriValue) t
         WHERE d.Company = dbo.Fun_Por_Company(p_company) AND d.DRecNo = p_row AND d.DIndexDocument = p_kind)
    SELECT n.RNObject, n.RNScruple, n.InMain, n.Required, coalesce(u.Issued, 0), l.Debris, b.Pri, b.Sec
      FROM needs n
      LEFT JOIN LATERAL (SELECT sum(CASE WHEN n.InMain THEN w.PriValue ELSE w.ForValue END) AS Issued
                           FROM Tbl_Clr_DetailDocument w
                          WHERE w.Company = p_company AND w.IndexAdvert = p_kind AND w.RecNoAdvert = p_row
                            AND w.RNObject = n.RNObject) u ON true
     CROSS JOIN LATERAL (SELECT round(n.Required - coalesce(u.Issued, 0), 3) AS Debris) l
     CROSS JOIN LATERAL dbo.Fun_Por_BothUnits(p_company, n.RNObject, n.InMain, l.Debris) b
     ORDER BY n.RNObject
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_DocumentMaterials(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_DocumentMaterials(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_DocumentMaterials IS
    'The materials of a product document''s row with what is still to be issued. Read by dbo.Fun_Por_DocumentRemainders and the production order remainder window (TForm_Clr_RemindOFProduct).';
