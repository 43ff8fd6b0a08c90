-- The sign of a priced stock-card row in the item's stock: +1 for receipts (1001-1080), -1 for every other kind.
CREATE OR REPLACE FUNCTION Clr.Fun_CardexDirection(p_kind integer)
RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN p_kind BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_CardexDirection(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CardexDirection IS
    'The sign of a priced stock-card row by its document kind (+1 receipts, -1 others). Called by the stock value trigger and recompute and the pricing engines.';
