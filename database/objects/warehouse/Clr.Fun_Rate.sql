-- A unit rate to three decimals: 0 for a quantity of 0.
CREATE OR REPLACE FUNCTION Clr.Fun_Rate(p_amount numeric, p_qty numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN coalesce(p_qty, 0) = 0 THEN 0 ELSE round(coalesce(p_amount, 0) / p_qty, 3) END
$$;
COMMENT ON FUNCTION Clr.Fun_Rate IS 'A unit rate to three decimals, 0 for no quantity. Called by the hand-pricing functions.';
