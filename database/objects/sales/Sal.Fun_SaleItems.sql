-- The goods (p_kind 1), services (2) or fixed assets (3) of the session's company (Sal.View_ObjectsAndServices)
-- with the sale account group that holds each (null: none). Goods are those whose code begins with an
-- inventory kind's code, as the items' window offers them, with that kind's name.
CREATE OR REPLACE FUNCTION Sal.Fun_SaleItems(p_company integer, p_kind integer)
RETURNS TABLE (RecNo integer, CodeObject varchar, NameObject varchar, NameKind varchar, RefGroup integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    SELECT v.RecNo, v.CodeObject, v.NameObject, k.NameKind::varchar, s.RefGroup
      FROM Sal.View_ObjectsAndServices v
      LEFT JOIN dbo.Tbl_Clr_DefineCellarKind k
        ON v.KindOfService = 1 AND k.Company = v.Company
       AND k.CodeKind = left(v.CodeObject,
                             (SELECT coalesce(m.ClrLenKind, 0) FROM Main.Tbl_SystemManager m WHERE m.Company = v.Company))
      LEFT JOIN Sal.Tbl_SelectObject s
        ON s.Company = v.Company AND s.KindOfService = v.KindOfService AND s.RefObject = v.RecNo
     WHERE v.Company = p_company AND v.KindOfService = p_kind AND (p_kind <> 1 OR k.RecNo IS NOT NULL)
     ORDER BY v.CodeObject;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SaleItems(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SaleItems(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SaleItems IS
    'The goods, services or fixed assets of the company with the sale account group holding each. Read by the items of a sale account group window and Sal.SP_SaveSelectObject.';
