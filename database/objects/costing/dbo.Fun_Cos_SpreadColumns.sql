-- The allocations' one spread: each cost of p_costs (a column: a cost-factor type, an account, the fixed
-- or the variable part) over the lines by the weights p_weights, in whole rials, the last line taking what
-- the rounding left (dbo.Fun_Cos_SpreadByShares), so every column's shares add up to its cost. One row per
-- line and column; none when the weights total 0, for the caller to refuse with its own message.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_SpreadColumns(p_costs numeric[], p_weights numeric[])
RETURNS TABLE (Line integer, Col integer, Share numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT s.Line::integer, c.Col::integer, s.Share
      FROM unnest(p_costs) WITH ORDINALITY AS c(Cost, Col)
     CROSS JOIN LATERAL unnest(dbo.Fun_Cos_SpreadByShares(coalesce(c.Cost, 0), p_weights, 0))
           WITH ORDINALITY AS s(Share, Line)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_SpreadColumns(numeric[], numeric[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_SpreadColumns IS
    'Costs spread over lines by weights, whole rials adding up per column. Called by the costing allocations.';
