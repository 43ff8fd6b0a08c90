-- The breakdowns of the products chosen, for the group export: for each (p_objects[i], p_kinds[i]) and each
-- of its making methods (only p_method when given), its components down to five levels below the root, in
-- tree order, with the level (1 the direct components), the quantity per unit of the level above and the
-- standard quantity with waste. Only the session's company's trees are read.
CREATE OR REPLACE FUNCTION dbo.SP_Por_GetProductLists(p_company integer, p_objects integer[], p_kinds integer[],
                                                      p_method integer DEFAULT NULL)
RETURNS TABLE (ProductCode varchar, ProductName varchar, MethodsCode integer, MethodsTitle varchar,
               Level integer, CodeObject varchar, NameObject varchar, ServiceName varchar, NameScruple varchar,
               ConSumption numeric, Overheadtime integer, TotalConSumption numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
BEGIN
    RETURN QUERY
    WITH RECURSIVE chosen AS (
        SELECT DISTINCT c.o, c.k FROM unnest(p_objects, p_kinds) AS c (o, k)),
    x AS (
        SELECT r.id AS root, c.id, 1 AS depth, ARRAY[c.id] AS route
          FROM chosen
          JOIN Tbl_Por_NewProductTree r ON r.Company = v_company AND r.Parent = 0 AND r.RNObject = chosen.o
                                       AND r.KindOfService = chosen.k AND (p_method IS NULL OR r.MethodsCode = p_method)
          JOIN Tbl_Por_NewProductTree c ON c.Company = v_company AND c.Parent = r.id
        UNION ALL
        SELECT x.root, c.id, x.depth + 1, x.route || c.id
          FROM x JOIN Tbl_Por_NewProductTree c ON c.Company = v_company AND c.Parent = x.id
         WHERE x.depth < 5)
    SELECT pv.CodeObject, pv.NameObject, r.MethodsCode, r.MethodsTitle, x.depth, cv.CodeObject, cv.NameObject,
           cv.ServiceName, u.NameScruple, t.ConSumption, t.Overheadtime,
           round(t.ConSumption * (1 + t.Overheadtime / 100.0), 6)
      FROM x
      JOIN Tbl_Por_NewProductTree r ON r.Company = v_company AND r.id = x.root
      JOIN Tbl_Por_NewProductTree t ON t.Company = v_company AND t.id = x.id
      LEFT JOIN Sal.View_ObjectsAndServicesNew pv ON pv.Company = v_company AND pv.RecNo = r.RNObject
                                                 AND pv.KindOfService = r.KindOfService
      LEFT JOIN Sal.View_ObjectsAndServicesNew cv ON cv.Company = v_company AND cv.RecNo = t.RNObject
                                                 AND cv.KindOfService = t.KindOfService
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = v_company AND u.RecNo = t.RNScruple
     ORDER BY pv.CodeObject, r.MethodsCode, x.route;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_GetProductLists(integer, integer[], integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_GetProductLists(integer, integer[], integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_GetProductLists IS
    'The breakdowns of chosen products for the group export. Called by the product tree window (TForm_Por_ProductTree).';
