-- The specials values of the items p_items of company p_company, as the sales goods reports show them: one
-- column per special any of them has a value of, the current scheme's fixed specials first (by their
-- first place in a group), then the older scheme's; each item's value of each column (a logical special
-- as "دارد" or "ندارد"). Not for users' roles: the reports' own functions call it after their checks.
CREATE OR REPLACE FUNCTION Sal.Fun_ItemSpecialValues(p_company integer, p_items integer[])
RETURNS TABLE (ColumnNo integer, Title text, RNObject integer, Value text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH v AS (
        (SELECT DISTINCT ON (x.RNObject, x.RNSpecial) 1 AS Scheme, x.RNObject, x.RNSpecial,
               CASE WHEN s.IndexKind = 5 THEN CASE WHEN x.Value IN ('', '0') THEN 'ندارد' ELSE 'دارد' END
                    ELSE x.Value END AS Value
          FROM Clr.Tbl_NewObjectSpecial x
          JOIN Clr.Tbl_NewDefineSpecial s ON s.Company = x.Company AND s.RecNo = x.RNSpecial
         WHERE x.Company = p_company AND x.RNObject = ANY (p_items) AND x.Value <> ''
         ORDER BY x.RNObject, x.RNSpecial, x.RecNo DESC)
        UNION ALL
        (SELECT DISTINCT ON (o.RNObject, o.RNSpecial) 2, o.RNObject, o.RNSpecial, o.ComponentValue
          FROM Clr.View_ObjectSpecialOld o
         WHERE o.Company = p_company AND o.RNObject = ANY (p_items) AND o.RNSpecial IS NOT NULL
           AND coalesce(o.ComponentValue, '') <> ''
         ORDER BY o.RNObject, o.RNSpecial, o.RecNo DESC)),
    c AS (
        SELECT (row_number() OVER (ORDER BY t.Scheme, t.Rank, t.RNSpecial))::integer AS ColumnNo, t.*
          FROM (SELECT DISTINCT 1 AS Scheme, s.RecNo AS RNSpecial, s.SpecialName::text AS Title,
                       coalesce((SELECT min(a.Priority) FROM Clr.Tbl_DefineGroupObjectSpec a
                                  WHERE a.Company = s.Company AND a.RNSpecial = s.RecNo AND a.SpecType = 1), 0) AS Rank
                  FROM Clr.Tbl_NewDefineSpecial s
                 WHERE s.Company = p_company
                   AND EXISTS (SELECT 1 FROM v WHERE v.Scheme = 1 AND v.RNSpecial = s.RecNo)
                UNION ALL
                SELECT 2, d.RecNo, d.SpecialName::text, coalesce(d.Priority, 0)
                  FROM Clr.Tbl_DefineSpecial d
                 WHERE d.Company = p_company
                   AND EXISTS (SELECT 1 FROM v WHERE v.Scheme = 2 AND v.RNSpecial = d.RecNo)) t)
    SELECT c.ColumnNo, c.Title, v.RNObject, v.Value
      FROM c JOIN v ON v.Scheme = c.Scheme AND v.RNSpecial = c.RNSpecial
     ORDER BY c.ColumnNo, v.RNObject
$$;
REVOKE ALL ON FUNCTION Sal.Fun_ItemSpecialValues(integer, integer[]) FROM PUBLIC;
COMMENT ON FUNCTION Sal.Fun_ItemSpecialValues(integer, integer[]) IS
    'The specials columns and values of a list of items. Called by Sal.SP_ObjectSpecial and Sal.SP_Sal_CircuitWithSpecials.';
