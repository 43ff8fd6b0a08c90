-- What the pricing launcher lists: per warehouse (the header's) and item, the items of the session's company
-- with confirmed rows (kinds other than 1162 and 1163) in the fiscal year, their latest document date and
-- the latest date the run has valued (the year's start when none); with p_standard only items valued at
-- standard rates. The launcher needs every kind's rows, which a user's own reads may not show: right 1271 or
-- 1311 (pricing) is asked instead.
DROP FUNCTION IF EXISTS Clr.Fun_PricingItems(varchar, boolean, integer);
CREATE FUNCTION Clr.Fun_PricingItems(p_fiscal varchar, p_standard boolean, p_company integer DEFAULT NULL)
RETURNS TABLE (RNCellar integer, CodeCellar varchar, NameCellar varchar, RNObject integer, CodeObject varchar,
               NameObject varchar, NameKind varchar, TechnicalSpecs varchar, EndDocument varchar,
               EndConfirm varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_standard THEN 1311 ELSE 1271 END);
    RETURN QUERY
    SELECT h.RNCellar, c.CodeCellar, c.NameCellar, o.RecNo, o.CodeObject, o.NameObject,
           (SELECT k.NameKind FROM Tbl_Clr_DefineCellarKind k
             WHERE k.Company = o.Company AND k.CodeKind <> '' AND o.CodeObject LIKE k.CodeKind || '%'
             ORDER BY length(k.CodeKind) DESC LIMIT 1),
           o.TechnicalSpecs, max(h.DocumentDate)::varchar,
           coalesce(max(x.DocumentDate) FILTER (WHERE x.RefPrice IS NULL OR h.AutoPrice = 1), p_fiscal)::varchar
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
      LEFT JOIN Tbl_Clr_CardexObject x ON x.Company = d.Company AND x.RefDRecNo = d.DRecNo
     WHERE d.Company = v_actor.Company AND h.FiscalYear = p_fiscal AND d.DIndexState >= 2
       AND d.DIndexDocument NOT IN (1162, 1163) AND (NOT p_standard OR o.Standard = 1)
     GROUP BY h.RNCellar, c.CodeCellar, c.NameCellar, o.RecNo, o.CodeObject, o.NameObject, o.TechnicalSpecs, o.Company
     ORDER BY c.CodeCellar, o.CodeObject;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingItems(varchar, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PricingItems(varchar, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_PricingItems IS
    'The warehouses and items the pricing launcher lists. Called by PricingData::fItems.';
