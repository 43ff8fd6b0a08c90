-- Why items may not change their pricing method, one line per item that may not, in the order given: an item
-- of the asset inventory kind (its code begins with that kind's code), or one with a priced issue (kinds
-- 1081-1160) in the stock card. The window asks it before editing; the company is the session's.
DROP FUNCTION IF EXISTS Clr.Fun_StylePriceBlocks(integer, integer[]);
DROP FUNCTION IF EXISTS Clr.Fun_StylePriceBlocks(integer[], integer);
CREATE FUNCTION Clr.Fun_StylePriceBlocks(p_objects integer[], p_company integer DEFAULT NULL)
RETURNS text[] LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(array_agg(CASE WHEN a.IsAsset
                                   THEN 'روش قیمت گذاری کالای ' || '"' || o.NameObject || '"' || ' شناسایی ویژه می باشد.'
                                   ELSE 'کالای ' || '"' || o.NameObject || '"' || ' قیمت گذاری شده است.' END
                              ORDER BY g.Ord), '{}')
      FROM unnest(p_objects) WITH ORDINALITY AS g(RecNo, Ord)
      JOIN Tbl_Clr_DefineObject o ON o.Company = (Clr.Fun_Actor(p_company)).Company AND o.RecNo = g.RecNo
      CROSS JOIN LATERAL (SELECT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellarKind k
                                          WHERE k.Company = o.Company AND k.IsAsset = 1 AND k.CodeKind <> ''
                                            AND o.CodeObject LIKE k.CodeKind || '%') AS IsAsset) a
     WHERE a.IsAsset OR EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                 WHERE x.Company = o.Company AND x.RNObject = o.RecNo AND x.IsPrice = 1
                                   AND x.IndexDocument BETWEEN 1081 AND 1160)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_StylePriceBlocks(integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_StylePriceBlocks(integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_StylePriceBlocks IS
    'The lines of items whose pricing method may not change. Called by Clr.SP_SetStylePrice and TForm_Clr_StylePrice.';
