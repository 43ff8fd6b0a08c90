-- An amount spread over rows in proportion to their weights so that the shares add up to the amount
-- exactly: each row takes the whole units (rials, or the amount's own smallest decimal) of its part, and the
-- units left go one each to the rows with the largest parts left over, the earlier row first on a tie. A row
-- of weight 0 takes nothing. NULL when the weights add up to 0 or less.
CREATE OR REPLACE FUNCTION Clr.Fun_LargestRemainder(p_amount numeric, p_weights numeric[])
RETURNS numeric[] LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    WITH u AS (SELECT power(10::numeric, -greatest(scale(p_amount), 0)) AS Unit,
                      (SELECT sum(coalesce(w, 0)) FROM unnest(p_weights) w) AS Total),
    p AS (SELECT o.i, coalesce(o.w, 0) AS w,
                 trunc(p_amount * coalesce(o.w, 0) / u.Total / u.Unit) AS Whole,
                 p_amount * coalesce(o.w, 0) / u.Total / u.Unit
                     - trunc(p_amount * coalesce(o.w, 0) / u.Total / u.Unit) AS Left_
            FROM unnest(p_weights) WITH ORDINALITY AS o(w, i), u
           WHERE u.Total > 0),
    r AS (SELECT p.*, row_number() OVER (ORDER BY p.Left_ DESC, p.i) AS Place,
                 (SELECT round(p_amount / u.Unit) - sum(x.Whole) FROM p x) AS Units
            FROM p, u)
    SELECT array_agg(round((r.Whole + CASE WHEN r.w > 0 AND r.Place <= r.Units THEN 1 ELSE 0 END) * u.Unit,
                           greatest(scale(p_amount), 0)) ORDER BY r.i)
      FROM r, u
$$;
COMMENT ON FUNCTION Clr.Fun_LargestRemainder IS
    'Shares of an amount by weights that add up to it exactly (largest remainder). Called by Clr.SP_Apportion.';
