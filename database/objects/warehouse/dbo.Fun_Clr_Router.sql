-- The path title of a node of the item-group tree ('Group') or of the physical places ('Physical'): the
-- titles of the nodes whose keys make up the path "{k1}{k2}...", from the root down, joined by "->".
DROP FUNCTION IF EXISTS dbo.Fun_Clr_Router(integer, text, text);
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_Router(p_company integer, p_router text, p_kind text)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT string_agg(n.Name, '->' ORDER BY k.ord)
      FROM regexp_matches(coalesce(p_router, ''), '\{(\d+)\}', 'g') WITH ORDINALITY AS k(m, ord)
      JOIN LATERAL (SELECT g.NameGroup AS Name FROM dbo.Tbl_Clr_DefineGroupObject g
                     WHERE p_kind = 'Group' AND g.Company = p_company AND g.RecNo = k.m[1]::integer
                    UNION ALL
                    SELECT p.NamePhysical FROM dbo.Tbl_Clr_PhysicalPlace p
                     WHERE p_kind = 'Physical' AND p.Company = p_company AND p.RecNo = k.m[1]::integer) n ON true
$$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_Router(integer, text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Clr_Router IS
    'The path title of an item group or a physical place. Called by the item, group and place windows.';
