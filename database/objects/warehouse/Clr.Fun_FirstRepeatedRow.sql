-- The first repeated row of a warehouse document's rows (pg_temp.Tmp_Clr_Lines, Clr.SP_LoadLines): the later
-- row of the first pair found, its code and message; no row when none repeats. Where the company keeps
-- attributes in documents, one item with one attribute text twice (code 110). Among the rows without
-- attribute text, one item twice with no reference to tell them apart: under an active base kind the same
-- base row, method and item with no base row (112); else the same item, counterpart, method and reference
-- number with no reference number (111), which numbering the item's references mends; kind 1132 also by
-- receipt number. Rows of one base row or of one reference number may repeat. In a purchase invoice (1169)
-- an item made by a formula (a production tree of its own) is never repeated so (113): numbering its
-- references would not tell its rows apart for production.
CREATE OR REPLACE FUNCTION Clr.Fun_FirstRepeatedRow(p_company integer, p_kind integer, p_index_base integer)
RETURNS TABLE (Line integer, Code integer, Message text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    -- Every test pairs rows of one item: rows that name each item once repeat none, which one hashed pass
    -- tells (the pairs' sorted passes cost a 500-row save 0.3 ms).
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE l.RNObject IS NOT NULL
                    GROUP BY l.KindOfService, l.RNObject HAVING count(*) > 1) THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH r AS (
        SELECT l.Line, l.RNObject, l.KindOfService, nullif(btrim(l.SerialObject), '') AS Attr,
               coalesce(l.RecNoAdvert, 0) AS RecNoAdvert, coalesce(l.AdvertNo, 0) AS AdvertNo, l.RNFormal,
               l.MethodsCode, CASE WHEN p_kind = 1132 THEN l.NoReceipt END AS NoReceipt,
               coalesce(p_index_base, 0) NOT IN (0, 1000) AS Based
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE l.RNObject IS NOT NULL),
    g AS (
        SELECT r.Line, r.RNObject, r.KindOfService, 110 AS Code,
               row_number() OVER (PARTITION BY r.KindOfService, r.RNObject, r.Attr ORDER BY r.Line) AS n
          FROM r
         WHERE r.Attr IS NOT NULL
           AND coalesce((SELECT m.UseSpecialInDocuments FROM Main.Tbl_SystemManager m WHERE m.Company = p_company), 0) = 1
        UNION ALL
        SELECT r.Line, r.RNObject, r.KindOfService, CASE WHEN r.Based THEN 112 ELSE 111 END,
               row_number() OVER (PARTITION BY r.KindOfService, r.RNObject, r.MethodsCode, r.NoReceipt,
                                               CASE WHEN NOT r.Based THEN r.RNFormal END ORDER BY r.Line)
          FROM r
         WHERE r.Attr IS NULL AND CASE WHEN r.Based THEN r.RecNoAdvert ELSE r.AdvertNo END = 0)
    SELECT g.Line, f.Code::integer,
           CASE WHEN f.Code = 110 THEN 'امکان تکرار کالاهایی با ویژگی یکسان در اسناد وجود ندارد! '
                WHEN f.Code = 113 THEN 'امکان تکرار کالاهایی که فرمول ساخت دارند در اسناد وجود ندارد! '
                ELSE '' END
               || 'کد کالای"' || coalesce(o.CodeObject, '') || '" تکراری می باشد.'
      FROM g
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = g.RNObject AND g.KindOfService <> 2
      CROSS JOIN LATERAL (
          SELECT CASE WHEN p_kind = 1169 AND g.Code IN (111, 112) AND g.KindOfService <> 2
                           AND EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree t
                                        WHERE t.Company = p_company AND t.RNObject = g.RNObject
                                          AND t.KindOfService = 1 AND t.Parent = 0)
                      THEN 113 ELSE g.Code END AS Code) f
     WHERE g.n = 2
     ORDER BY g.Code = 110 DESC, g.Line
     LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_FirstRepeatedRow(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_FirstRepeatedRow IS
    'The first repeated row of a warehouse document''s rows. Called by dbo.SP_Clr_SaveDocument.';
