-- A total split by share weights into whole amounts at 10^-p_decimals: each share is total × weight / sum
-- of weights rounded (halves away from zero), and the last line with a weight takes what the rounding left,
-- so the shares add up to the total (33.33/33.33/33.34 of 1,000,001: 333,300, 333,300, 333,401) and a line
-- without a weight gets 0. NULL when the weights sum to 0, for the caller to refuse with its own message
-- rather than divide by zero.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_SpreadByShares(p_total numeric, p_weights numeric[], p_decimals integer)
RETURNS numeric[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_sum numeric;
    v_last integer;
    v_shares numeric[];
BEGIN
    SELECT coalesce(sum(coalesce(u.w, 0)), 0), max(u.i) FILTER (WHERE coalesce(u.w, 0) <> 0)
      INTO v_sum, v_last FROM unnest(p_weights) WITH ORDINALITY AS u(w, i);
    IF v_last IS NULL OR v_sum = 0 OR p_total IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT array_agg(CASE WHEN u.i = v_last THEN 0 ELSE round(p_total * coalesce(u.w, 0) / v_sum, p_decimals) END
                     ORDER BY u.i)
      INTO v_shares FROM unnest(p_weights) WITH ORDINALITY AS u(w, i);
    v_shares[v_last] := p_total - (SELECT sum(x) FROM unnest(v_shares) AS x);
    RETURN v_shares;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_SpreadByShares(numeric, numeric[], integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_SpreadByShares IS
    'Shares of a total by weights that add up to it, the remainder on the last weighed line; NULL for a zero weight sum. Called by the allocations.';
