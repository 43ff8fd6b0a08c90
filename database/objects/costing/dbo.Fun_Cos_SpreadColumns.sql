-- The allocations' one spread: each cost of p_costs (a column: a cost-factor type, an account, the fixed
-- or the variable part) over the lines by the weights p_weights in whole rials, each share the cost times
-- the line's weight over the weights' total rounded (halves away from zero) and the last line with a weight
-- taking what the rounding left, as dbo.Fun_Cos_SpreadByShares does, so every column's shares add up to its
-- cost and a line without a weight gets 0. One row per line and column, in one pass over both lists; none
-- when the weights total 0, for the caller to refuse with its own message.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_SpreadColumns(p_costs numeric[], p_weights numeric[])
RETURNS TABLE (Line integer, Col integer, Share numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT s.Line, s.Col,
           CASE WHEN s.Line = s.Last THEN coalesce(s.Cost, 0) - (sum(s.Rounded) OVER (PARTITION BY s.Col) - s.Rounded)
                ELSE s.Rounded END
      FROM (SELECT l.Line::integer AS Line, c.Col::integer AS Col, c.Cost, l.Last,
                   round(coalesce(c.Cost, 0) * l.Weight / l.Total, 0) AS Rounded
              FROM unnest(p_costs) WITH ORDINALITY AS c(Cost, Col)
             CROSS JOIN (SELECT u.i AS Line, coalesce(u.w, 0) AS Weight, sum(coalesce(u.w, 0)) OVER () AS Total,
                                max(u.i) FILTER (WHERE coalesce(u.w, 0) <> 0) OVER () AS Last
                           FROM unnest(p_weights) WITH ORDINALITY AS u(w, i)) l
             WHERE l.Total <> 0) s
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_SpreadColumns(numeric[], numeric[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_SpreadColumns IS
    'Costs spread over lines by weights, whole rials adding up per column. Called by the costing allocations.';
