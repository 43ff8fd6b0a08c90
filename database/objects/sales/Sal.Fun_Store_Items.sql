-- The item list of the shop document window: active goods (p_kind 1, a row a barcode, or one without a
-- barcode for an item that has none) or active services of the services kind sold (p_kind 2), whose code,
-- name, barcode or technical code holds p_search (the typed text in the stored letter forms; empty: all),
-- (as typed: the stored texts keep Persian letters, which have no case), with p_in_stock only goods with kept stock in warehouse p_cellar (0: any) and services; a
-- shop that lists only the chosen warehouse's goods (its setting FilterObjectsAfterChangeCellar) offers, for
-- a warehouse chosen, the goods placed in one of its physical places; at most p_limit
-- rows in code order, so that the window reads only what it shows. Read as the caller: the stock of a
-- warehouse the user holds no right for counts nothing.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_Items(p_kind integer, p_search varchar, p_cellar integer,
                                               p_in_stock boolean, p_limit integer DEFAULT 50,
                                               p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, KindOfService integer, BarCode varchar, RNBarCode integer, CodeObject varchar,
               NameObject varchar, NameScruple varchar, RNScruple integer, TechnicalSpecs varchar,
               DefaultValue numeric, Inventory numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := coalesce(p_company, Main.Fun_SessionCompany());
    v_like text := '%' || replace(replace(replace(coalesce(p_search, ''), '\', '\\'), '%', '\%'), '_', '\_') || '%';
    v_limit integer := least(greatest(coalesce(p_limit, 50), 1), 500);
    v_placed boolean;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(v_company);
    v_placed := coalesce(p_cellar, 0) <> 0 AND EXISTS (SELECT 1 FROM Sal.Tbl_Store_Setting s
                                                         WHERE s.Company = v_company
                                                           AND s.FilterObjectsAfterChangeCellar = 1);
    IF coalesce(p_kind, 1) = 2 THEN
        RETURN QUERY
        SELECT s.RecNo, 2, NULL::varchar, NULL::integer, s.ServiceCode::varchar, s.ServiceName::varchar,
               u.NameScruple::varchar, s.RNScruple, NULL::varchar, 1::numeric, NULL::numeric
          FROM Sal.Tbl_DefineService s
          LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = s.RNScruple
         WHERE s.Company = v_company AND coalesce(s.Active, 1) = 1 AND coalesce(s.KindService, 2) = 2
           AND (coalesce(p_search, '') = '' OR s.ServiceCode LIKE v_like OR s.ServiceName LIKE v_like)
         ORDER BY s.ServiceCode LIMIT v_limit;
        RETURN;
    END IF;
    RETURN QUERY
    SELECT o.RecNo, 1, b.BarCode::varchar, b.RecNo, o.CodeObject::varchar, o.NameObject::varchar,
           coalesce(bu.NameScruple, u.NameScruple)::varchar, coalesce(b.RNScruple, o.RNScruple),
           o.TechnicalSpecs::varchar, coalesce(nullif(b.DefaultValue, 0), 1), st.Stock
      FROM Tbl_Clr_DefineObject o
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = o.Company AND b.RNObject = o.RecNo
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple
      LEFT JOIN Tbl_Clr_DefineScruple bu ON bu.Company = b.Company AND bu.RecNo = b.RNScruple
      LEFT JOIN LATERAL (SELECT sum(t.Qty) AS Stock FROM Clr.Tbl_Stock t
                          WHERE t.Company = o.Company AND t.RNObject = o.RecNo
                            AND (coalesce(p_cellar, 0) = 0 OR t.RNCellar = p_cellar)) st ON true
     WHERE o.Company = v_company AND o.Active = 1
       AND (coalesce(p_search, '') = '' OR o.CodeObject LIKE v_like OR o.NameObject LIKE v_like
            OR b.BarCode LIKE v_like OR o.TechnicalSpecs LIKE v_like)
       AND (NOT v_placed
            OR o.RecNo IN (SELECT po.RNObject FROM Tbl_Clr_PhysicalPlaceObject po
                             JOIN Tbl_Clr_PhysicalPlace p ON p.Company = po.Company AND p.RecNo = po.RNPhysical
                            WHERE po.Company = v_company AND p.RNCellar = p_cellar))
       -- In stock: the few items the kept stock holds, not a sum for every item.
       AND (NOT coalesce(p_in_stock, false)
            OR o.RecNo IN (SELECT t.RNObject FROM Clr.Tbl_Stock t
                            WHERE t.Company = v_company AND (coalesce(p_cellar, 0) = 0 OR t.RNCellar = p_cellar)
                            GROUP BY t.RNObject HAVING sum(t.Qty) > 0))
     ORDER BY o.CodeObject, b.Priority LIMIT v_limit;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_Items(integer, varchar, integer, boolean, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_Store_Items(integer, varchar, integer, boolean, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Store_Items IS
    'The goods or services the shop document window lists for a search, a page at most. Called by StoreDocumentData::fItems.';
