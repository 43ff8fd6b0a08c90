-- A group's path for display: the names of the groups of its Router, top first, joined by " / ". Read with
-- the reader's rights, so a path names only groups the reader's company sees.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_Router(p_company integer, p_router text)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT string_agg(g.Name, ' / ' ORDER BY k.n)
      FROM regexp_matches(coalesce(p_router, ''), '\{([0-9]+)\}', 'g') WITH ORDINALITY AS k (m, n)
      JOIN Tbl_Bud_DefineGroupFormal g ON g.Company = p_company AND g.RecNo = k.m[1]::integer
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_Router(integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_Router IS
    'The path of names of a budget detail group. Read by the group windows, the browser, the picker and the activity links.';
