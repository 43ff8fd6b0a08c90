-- The making method of an item: that of its active root product tree (no parent, ProductStatus 1), the
-- lowest when it has several; null for an item without one.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_ItemMethod(p_company integer, p_object integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT min(r.MethodsCode) FROM dbo.Tbl_Por_NewProductTree r
     WHERE r.Company = p_company AND r.RNObject = p_object AND r.KindOfService = 1
       AND coalesce(r.Parent, 0) = 0 AND r.ProductStatus = 1 AND r.MethodsCode > 0
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_ItemMethod(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_ItemMethod IS
    'The making method of an item''s active root product tree. Called by the sales, production and purchase forecasts'' saves, derivations and pickers.';
