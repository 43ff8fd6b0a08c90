-- The product tree window's product list. p_filter 1: every goods item and service, without a method;
-- 2: one row per product and making method (the roots); 3: the items that head no root of their kind;
-- 4: the roots of every breakdown in which item p_item (kind p_item_kind) stands at any level. p_kind 0
-- lists every kind, 1 goods, 2 services. Only the session's company's rows are read.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ProductList(p_company integer, p_filter integer, p_kind integer,
                                                   p_item integer DEFAULT 0, p_item_kind integer DEFAULT 0)
RETURNS TABLE (RecNo integer, KindOfService integer, ServiceName text, CodeObject text, NameObject text,
               TechnicalSpecs text, MethodsCode integer, MethodsTitle text, ProductStatus text,
               Timewage numeric, TimeMachine numeric, Overheadtime integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT v.RecNo, v.KindOfService, v.ServiceName::text, v.CodeObject::text, v.NameObject::text,
           v.TechnicalSpecs::text, 0, NULL::text, NULL::text, 0::numeric, 0::numeric, 0
      FROM Sal.View_ObjectsAndServicesNew v
     WHERE v.Company = p_company AND p_filter IN (1, 3) AND (p_kind = 0 OR v.KindOfService = p_kind)
       AND (p_filter = 1 OR NOT EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree r
                                         WHERE r.Company = p_company AND r.Parent = 0 AND r.RNObject = v.RecNo
                                           AND r.KindOfService = v.KindOfService))
    UNION ALL
    SELECT v.RecNo, v.KindOfService, v.ServiceName::text, v.CodeObject::text, v.NameObject::text,
           v.TechnicalSpecs::text, r.MethodsCode, r.MethodsTitle::text,
           CASE r.ProductStatus WHEN 1 THEN 'فعال' ELSE 'غیرفعال' END, r.Timewage, r.TimeMachine, r.Overheadtime
      FROM Tbl_Por_NewProductTree r
      JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = r.Company AND v.RecNo = r.RNObject
                                           AND v.KindOfService = r.KindOfService
     WHERE r.Company = p_company AND r.Parent = 0 AND p_filter IN (2, 4)
       AND (p_kind = 0 OR r.KindOfService = p_kind)
       -- A node's path begins with its root's key: the breakdowns the item stands in, method by method.
       AND (p_filter = 2 OR EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree n
                                     WHERE n.Company = p_company AND n.RNObject = p_item
                                       AND n.KindOfService = p_item_kind AND n.Parent <> 0
                                       AND n.patch LIKE r.id::text || '\_%'))
     ORDER BY 2, 4, 7
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ProductList(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_ProductList(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_ProductList IS
    'The product list of the product tree window by its filter and kind. Called by the product tree window (TForm_Por_ProductTree).';
