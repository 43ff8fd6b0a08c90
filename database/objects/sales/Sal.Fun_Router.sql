-- The names of the groups along a path "{k1}{k2}..." of a sales tree ('Object' goods groups, 'Customer'
-- customer groups, 'Service' service groups), root first, joined by "->". Reads with the caller's rights, so a user sees the names of
-- the session company's groups only.
CREATE OR REPLACE FUNCTION Sal.Fun_Router(p_company integer, p_router text, p_kind text)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT string_agg(n.GroupName, '->' ORDER BY k.ord)
      FROM regexp_matches(coalesce(p_router, ''), '\{(\d+)\}', 'g') WITH ORDINALITY AS k(m, ord)
      JOIN LATERAL (SELECT g.GroupName FROM Sal.Tbl_GroupObject g
                     WHERE p_kind = 'Object' AND g.Company = p_company AND g.RecNo = k.m[1]::integer
                    UNION ALL
                    SELECT c.GroupName FROM Sal.Tbl_GroupCustomer c
                     WHERE p_kind = 'Customer' AND c.Company = p_company AND c.RecNo = k.m[1]::integer
                    UNION ALL
                    SELECT s.GroupName FROM Sal.Tbl_GroupService s
                     WHERE p_kind = 'Service' AND s.Company = p_company AND s.RecNo = k.m[1]::integer) n ON true
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_Router(integer, text, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Router IS
    'The path of names of a sales group. Called by the member lists of the goods and customer group windows and the sales reports.';
