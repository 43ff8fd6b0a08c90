-- The item group whose rows of the account maps an item's document rows take: the item's own group (the
-- lowest when it has several), else, for an item put in no group, the root group of its inventory kind (the
-- kind whose code begins the item's code, the longest such), which the maps by inventory kind are written
-- on. Null when neither exists.
CREATE OR REPLACE FUNCTION Clr.Fun_ObjectMapGroup(p_company integer, p_object integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(
        (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g
          WHERE g.Company = p_company AND g.RNObject = p_object ORDER BY g.RNGroup LIMIT 1),
        (SELECT r.RecNo FROM Tbl_Clr_DefineObject o
           JOIN Tbl_Clr_DefineCellarKind k ON k.Company = o.Company AND o.CodeObject LIKE k.CodeKind || '%'
           JOIN Tbl_Clr_DefineGroupObject r ON r.Company = k.Company AND r.RNChild = 0 AND r.CodeGroup = k.CodeKind
          WHERE o.Company = p_company AND o.RecNo = p_object
          ORDER BY length(k.CodeKind) DESC, r.RecNo LIMIT 1))
$$;

COMMENT ON FUNCTION Clr.Fun_ObjectMapGroup IS
    'The item group of the account maps an item''s rows take: its own, else its inventory kind''s root group. Used by Clr.Fun_FGetCodeMoein and Clr.Fun_KindRowMoein.';
