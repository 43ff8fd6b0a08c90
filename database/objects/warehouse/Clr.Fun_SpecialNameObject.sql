-- The item-name suffix that values of a group's fixed specials of one set (the informational ones or the
-- others) give: the values of the specials used in the name, in their name order, logical ones aside.
-- p_values: [{"RNSpecial": key, "Value": text}, ...].
CREATE OR REPLACE FUNCTION Clr.Fun_SpecialNameObject(p_company integer, p_group integer, p_info boolean,
                                                     p_values jsonb)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(string_agg(v.Value, ' ' ORDER BY a.PriorityInName, a.Priority), '')
      FROM Clr.Tbl_DefineGroupObjectSpec a
      JOIN Clr.Tbl_NewDefineSpecial s ON s.Company = a.Company AND s.RecNo = a.RNSpecial
      JOIN (SELECT (e ->> 'RNSpecial')::integer AS RNSpecial, btrim(e ->> 'Value') AS Value
              FROM jsonb_array_elements(coalesce(p_values, '[]')) e) v ON v.RNSpecial = a.RNSpecial
     WHERE a.Company = p_company AND a.RNGroup = p_group AND a.SpecType = 1 AND (a.ControlStock = 1) = p_info
       AND a.IsNameObject = 1 AND v.Value <> '' AND s.IndexKind <> 5
$$;
REVOKE ALL ON FUNCTION Clr.Fun_SpecialNameObject(integer, integer, boolean, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_SpecialNameObject IS
    'The item-name suffix of given special values. Called by Clr.SP_SetSpecialsDesObject.';
