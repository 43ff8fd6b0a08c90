-- The direction of a document kind: +1 receipts (1001-1080 and 1162), -1 issues (1081-1160), else 0.
CREATE OR REPLACE FUNCTION Clr.Fun_KindDirection(p_kind integer)
RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN p_kind BETWEEN 1001 AND 1080 OR p_kind = 1162 THEN 1
                WHEN p_kind BETWEEN 1081 AND 1160 THEN -1
                ELSE 0 END
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_KindDirection(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_KindDirection IS
    'The stock direction of a warehouse document kind (+1, -1, 0). Called by the stock trigger, the stock recompute and fDirection.';
