-- What the pricing launcher lists: per warehouse (the header's) and item, the items of the session's company
-- with confirmed rows (kinds other than 1162 and 1163) in the fiscal year, their latest document date and
-- the latest date the run has valued (the year's start when none); with p_standard only items valued at
-- standard rates. With p_products the launcher of product receipts: items only from rows of receipts from
-- production (kinds 1004 and 1005), their latest valued date that of their rows on the card in state 3 or
-- more; with a station (p_station, a cost centre) only rows of that station, warehouses included. A
-- warehouse with such rows but no product receipt comes once with item 0, so that it is listed with no
-- items. The launcher needs every kind's rows, which a user's own reads may not show: right 1271 or 1311
-- (pricing) is asked instead.
DROP FUNCTION IF EXISTS Clr.Fun_PricingItems(varchar, boolean, integer);
DROP FUNCTION IF EXISTS Clr.Fun_PricingItems(varchar, boolean, integer, boolean, integer);
CREATE FUNCTION Clr.Fun_PricingItems(p_fiscal varchar, p_standard boolean, p_company integer DEFAULT NULL,
                                     p_products boolean DEFAULT false, p_station integer DEFAULT 0)
RETURNS TABLE (RNCellar integer, CodeCellar varchar, NameCellar varchar, RNObject integer, CodeObject varchar,
               NameObject varchar, NameKind varchar, TechnicalSpecs varchar, EndDocument varchar,
               EndConfirm varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_standard THEN 1311 ELSE 1271 END);
    RETURN QUERY
    WITH r AS (
        SELECT d.DRecNo, d.RNObject, d.DIndexState, h.RNCellar, h.DocumentDate, h.AutoPrice,
               p_products AND h.IndexDocument IN (1004, 1005) AS Product
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = v_actor.Company AND h.FiscalYear = p_fiscal AND d.DIndexState >= 2
           AND d.DIndexDocument NOT IN (1162, 1163)
           AND (coalesce(p_station, 0) = 0 OR d.RNDCostCenter = p_station)),
    i AS (
        SELECT r.RNCellar, o.RecNo AS RNObject, o.CodeObject, o.NameObject, o.TechnicalSpecs, o.Company,
               max(r.DocumentDate)::varchar AS EndDocument,
               coalesce(CASE WHEN p_products
                             THEN max(r.DocumentDate) FILTER (WHERE r.DIndexState >= 3 AND EXISTS (
                                      SELECT 1 FROM Tbl_Clr_CardexObject x
                                       WHERE x.Company = v_actor.Company AND x.RefDRecNo = r.DRecNo))
                             ELSE max(x.DocumentDate) FILTER (WHERE x.RefPrice IS NULL OR r.AutoPrice = 1) END,
                        p_fiscal)::varchar AS EndConfirm
          FROM r
          JOIN Tbl_Clr_DefineObject o ON o.Company = v_actor.Company AND o.RecNo = r.RNObject
          LEFT JOIN Tbl_Clr_CardexObject x ON x.Company = v_actor.Company AND x.RefDRecNo = r.DRecNo
                                          AND NOT p_products
         WHERE (NOT p_products OR r.Product) AND (NOT p_standard OR o.Standard = 1)
         GROUP BY r.RNCellar, o.RecNo, o.CodeObject, o.NameObject, o.TechnicalSpecs, o.Company)
    SELECT i.RNCellar, c.CodeCellar, c.NameCellar, i.RNObject, i.CodeObject, i.NameObject,
           (SELECT k.NameKind FROM Tbl_Clr_DefineCellarKind k
             WHERE k.Company = i.Company AND k.CodeKind <> '' AND i.CodeObject LIKE k.CodeKind || '%'
             ORDER BY length(k.CodeKind) DESC LIMIT 1),
           i.TechnicalSpecs, i.EndDocument, i.EndConfirm
      FROM i JOIN Tbl_Clr_DefineCellar c ON c.Company = v_actor.Company AND c.RecNo = i.RNCellar
    UNION ALL
    SELECT DISTINCT r.RNCellar, c.CodeCellar, c.NameCellar, 0, NULL::varchar, NULL::varchar, NULL::varchar,
           NULL::varchar, NULL::varchar, NULL::varchar
      FROM r JOIN Tbl_Clr_DefineCellar c ON c.Company = v_actor.Company AND c.RecNo = r.RNCellar
     WHERE p_products AND NOT EXISTS (SELECT 1 FROM i WHERE i.RNCellar = r.RNCellar)
     ORDER BY 2, 5 NULLS FIRST;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingItems(varchar, boolean, integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PricingItems(varchar, boolean, integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_PricingItems IS
    'The warehouses and items the pricing launchers list. Called by PricingData::fItems.';
