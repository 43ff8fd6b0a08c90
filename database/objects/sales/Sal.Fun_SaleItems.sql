-- The goods (p_kind 1), services (2) or fixed assets (3) of the session's company with the sale account
-- group that holds each (null: none). Goods are those whose code begins with an inventory kind's code, as
-- the items' window offers them, with that kind's name.
CREATE OR REPLACE FUNCTION Sal.Fun_SaleItems(p_company integer, p_kind integer)
RETURNS TABLE (RecNo integer, CodeObject varchar, NameObject varchar, NameKind varchar, RefGroup integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_kind = 1 THEN
        RETURN QUERY
        SELECT o.RecNo, o.CodeObject::varchar, o.NameObject::varchar, k.NameKind::varchar, s.RefGroup
          FROM dbo.Tbl_Clr_DefineObject o
          JOIN dbo.Tbl_Clr_DefineCellarKind k
            ON k.Company = o.Company
           AND k.CodeKind = left(o.CodeObject,
                                 (SELECT coalesce(m.ClrLenKind, 0) FROM Main.Tbl_SystemManager m WHERE m.Company = o.Company))
          LEFT JOIN Sal.Tbl_SelectObject s ON s.Company = o.Company AND s.KindOfService = 1 AND s.RefObject = o.RecNo
         WHERE o.Company = p_company
         ORDER BY o.CodeObject;
    ELSIF p_kind = 2 THEN
        RETURN QUERY
        SELECT v.RecNo, v.ServiceCode::varchar, v.ServiceName::varchar, NULL::varchar, s.RefGroup
          FROM Sal.Tbl_DefineService v
          LEFT JOIN Sal.Tbl_SelectObject s ON s.Company = v.Company AND s.KindOfService = 2 AND s.RefObject = v.RecNo
         WHERE v.Company = p_company
         ORDER BY v.ServiceCode;
    ELSIF p_kind = 3 THEN
        RETURN QUERY
        SELECT a.DRecNo, m.NoPlaque::varchar, a.NameAsset::varchar, NULL::varchar, s.RefGroup
          FROM dbo.Tbl_Ass_DetailAsset a
          JOIN dbo.Tbl_Ass_AssetModify m ON m.Company = a.Company AND m.RefRecNo = a.DRecNo AND m.Ranking = 1
          LEFT JOIN Sal.Tbl_SelectObject s ON s.Company = a.Company AND s.KindOfService = 3 AND s.RefObject = a.DRecNo
         WHERE a.Company = p_company
         ORDER BY m.NoPlaque;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SaleItems(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SaleItems(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SaleItems IS
    'The goods, services or fixed assets of the company with the sale account group holding each. Read by the items of a sale account group window and Sal.SP_SaveSelectObject.';
