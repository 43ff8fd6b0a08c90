-- The values an attribute text stands for: the texts between "<<" and ">>", in order, given to the group's
-- per-row specials whose stock is kept, in their order (a text without "<<" is the first one's value).
CREATE OR REPLACE FUNCTION Clr.Fun_SpecialKeyValues(p_company integer, p_group integer, p_key text)
RETURNS TABLE (SpecialID integer, SpecialValue text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH v AS (SELECT m.v[1] AS Value, m.n FROM regexp_matches(p_key, '<<(.*?)>>', 'g') WITH ORDINALITY AS m(v, n)
               UNION ALL
               SELECT btrim(p_key), 1 WHERE position('<<' IN p_key) = 0 AND btrim(p_key) <> ''),
    s AS (SELECT g.RNSpecial, row_number() OVER (ORDER BY g.Priority, g.RNSpecial) AS n
            FROM Clr.Tbl_DefineGroupObjectSpec g
            JOIN Clr.Tbl_NewDefineSpecial d ON d.Company = g.Company AND d.RecNo = g.RNSpecial
           WHERE g.Company = p_company AND g.RNGroup = p_group AND g.SpecType = 2 AND g.ControlStock = 1
             AND d.IndexKind <> 7)
    SELECT s.RNSpecial, v.Value FROM s JOIN v ON v.n = s.n
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_SpecialKeyValues(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_SpecialKeyValues IS
    'The special values an attribute text stands for. Called by Clr.SP_SearchSpecial and Clr.SP_FetchSpecial.';
