-- The items and services that may become a component of product p_product (kind p_kind) under its making
-- method p_method: not the product itself, nor its present direct components there, nor any product whose
-- tree holds this product with this method (the server refuses such a cycle anyway; the list does not offer
-- it). Roots is the count of the item's own making methods; Method is its method when it has just one.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ComponentList(p_company integer, p_product integer, p_kind integer,
                                                     p_method integer)
RETURNS TABLE (RecNo integer, KindOfService integer, ServiceName text, CodeObject text, NameObject text,
               TechnicalSpecs text, Roots integer, Method integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH root AS (
        SELECT r.id FROM Tbl_Por_NewProductTree r
         WHERE r.Company = p_company AND r.Parent = 0 AND r.RNObject = p_product AND r.KindOfService = p_kind
           AND r.MethodsCode = p_method),
    holders AS (
        SELECT DISTINCT h.RNObject, h.KindOfService
          FROM Tbl_Por_NewProductTree n
          JOIN Tbl_Por_NewProductTree h ON h.Company = n.Company AND h.Parent = 0
                                       AND h.id = split_part(n.patch, '_', 1)::integer
         WHERE n.Company = p_company AND n.Parent <> 0 AND n.RNObject = p_product AND n.KindOfService = p_kind
           AND n.MethodsCode = p_method)
    SELECT v.RecNo, v.KindOfService, v.ServiceName::text, v.CodeObject::text, v.NameObject::text,
           v.TechnicalSpecs::text, coalesce(m.Roots, 0)::integer, CASE WHEN m.Roots = 1 THEN m.Method ELSE 0 END
      FROM Sal.View_ObjectsAndServicesNew v
      LEFT JOIN LATERAL (SELECT count(*) AS Roots, min(r.MethodsCode) AS Method FROM Tbl_Por_NewProductTree r
                          WHERE r.Company = p_company AND r.Parent = 0 AND r.RNObject = v.RecNo
                            AND r.KindOfService = v.KindOfService AND r.MethodsCode > 0) m ON true
     WHERE v.Company = p_company AND NOT (v.RecNo = p_product AND v.KindOfService = p_kind)
       AND NOT EXISTS (SELECT 1 FROM root JOIN Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = root.id
                        WHERE c.RNObject = v.RecNo AND c.KindOfService = v.KindOfService)
       AND NOT EXISTS (SELECT 1 FROM holders h WHERE h.RNObject = v.RecNo AND h.KindOfService = v.KindOfService)
     ORDER BY v.KindOfService, v.CodeObject
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ComponentList(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_ComponentList(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_ComponentList IS
    'The items a product''s breakdown may take as components. Called by the product tree window (TForm_Por_ProductTree).';
