-- Spreads p_total over weighted lines to the rial: each line its whole share of total x weight / sum of
-- weights, the rials left over one each to the lines with the largest fractions (the earlier p_orders
-- first), so that the shares add up to the total. Lines come as parallel arrays of keys, weights, orders.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_SpreadShares(p_total numeric, p_keys integer[], p_weights numeric[],
                                                    p_orders integer[])
RETURNS TABLE (Key integer, Share numeric) LANGUAGE sql IMMUTABLE AS $$
    WITH l AS (
        SELECT k AS Key, p_total * w / sum(w) OVER () AS Exact, o AS Ord
          FROM unnest(p_keys, p_weights, p_orders) AS u(k, w, o)),
    f AS (
        SELECT l.Key, floor(l.Exact) AS Whole,
               row_number() OVER (ORDER BY l.Exact - floor(l.Exact) DESC, l.Ord, l.Key) AS Rank,
               p_total - sum(floor(l.Exact)) OVER () AS LeftOver
          FROM l)
    SELECT f.Key, f.Whole + CASE WHEN f.Rank <= f.LeftOver THEN 1 ELSE 0 END FROM f
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_SpreadShares(numeric, integer[], numeric[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_SpreadShares IS
    'Spreads a total over weighted lines to the rial, the remainder to the largest fractions. Called by dbo.SP_Buy_SpreadDeductions.';
