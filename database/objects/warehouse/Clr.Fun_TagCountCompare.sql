-- The comparison prints of a tag: one line per numbered row with its three counts and its final count
-- (the last count taken), each in the main unit as (main x E + second) / E with E the item's Equal (1 when
-- below 1, the second count 0 for an item without a second unit), and the main-unit book stock at the
-- period's date. p_only: 0 every line; 1 to 3 the lines whose count p_only differs from the stock; 4 those
-- whose final count does.
CREATE OR REPLACE FUNCTION Clr.Fun_TagCountCompare(p_company integer, p_header integer, p_only integer DEFAULT 0)
RETURNS TABLE (TechnicalSpecs varchar, Tag integer, RNObject integer, BarCode varchar, CodeObject varchar,
               NameObject varchar, NameScruple varchar, value1 numeric, value2 numeric, value3 numeric,
               Value numeric, Stock numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH x AS (
        SELECT o.TechnicalSpecs, d.Tag, o.RecNo AS RNObject,
               (SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = o.Company AND b.RNObject = o.RecNo
                 ORDER BY b.Priority LIMIT 1) AS BarCode,
               o.CodeObject, o.NameObject, u.NameScruple,
               greatest(coalesce(o.Equal, 0), 1) AS E, coalesce(o.RNSecScruple, 0) <> 0 AS Second,
               d.PriValue1, d.ForValue1, d.PriValue2, d.ForValue2, d.PriValue3, d.ForValue3, s.PriStock
          FROM Tbl_Clr_DetailSupplyTag d
          JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
          LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple
          JOIN Clr.Fun_TagBookStock(p_company, p_header) s ON s.DRecNo = d.DRecNo
         WHERE d.Company = p_company AND d.RefRecNo = p_header AND d.Tag > 0),
    v AS (
        SELECT x.TechnicalSpecs, x.Tag, x.RNObject, x.BarCode, x.CodeObject, x.NameObject, x.NameScruple,
               round((coalesce(x.PriValue1, 0) * x.E + CASE WHEN x.Second THEN coalesce(x.ForValue1, 0) ELSE 0 END) / x.E, 3) AS value1,
               round((coalesce(x.PriValue2, 0) * x.E + CASE WHEN x.Second THEN coalesce(x.ForValue2, 0) ELSE 0 END) / x.E, 3) AS value2,
               round((coalesce(x.PriValue3, 0) * x.E + CASE WHEN x.Second THEN coalesce(x.ForValue3, 0) ELSE 0 END) / x.E, 3) AS value3,
               CASE WHEN x.PriValue2 IS NULL AND x.ForValue2 IS NULL THEN 1
                    WHEN x.PriValue3 IS NULL AND x.ForValue3 IS NULL THEN 2 ELSE 3 END AS Final,
               round(x.PriStock, 3) AS Stock
          FROM x)
    SELECT v.TechnicalSpecs, v.Tag, v.RNObject, v.BarCode, v.CodeObject, v.NameObject, v.NameScruple,
           v.value1, v.value2, v.value3, CASE v.Final WHEN 1 THEN v.value1 WHEN 2 THEN v.value2 ELSE v.value3 END,
           v.Stock
      FROM v
     WHERE coalesce(p_only, 0) = 0
        OR CASE p_only WHEN 1 THEN v.value1 WHEN 2 THEN v.value2 WHEN 3 THEN v.value3
                       ELSE CASE v.Final WHEN 1 THEN v.value1 WHEN 2 THEN v.value2 ELSE v.value3 END END <> v.Stock
     ORDER BY v.Tag, v.CodeObject
$$;
REVOKE ALL ON FUNCTION Clr.Fun_TagCountCompare(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_TagCountCompare(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_TagCountCompare IS
    'The counts of a tag against its book stock for the comparison prints. Called by the count sheet.';
