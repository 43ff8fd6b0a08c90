-- A total split by share weights into whole amounts at 10^-p_decimals: each share is total × weight / sum
-- of weights rounded (halves away from zero), and the last takes what the rounding left, so the shares add
-- up to the total (33.33/33.33/33.34 of 1,000,001: 333,300, 333,300, 333,401). NULL when the weights sum
-- to 0, for the caller to refuse with its own message rather than divide by zero.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_SpreadByShares(p_total numeric, p_weights numeric[], p_decimals integer)
RETURNS numeric[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_sum numeric;
    v_shares numeric[] := '{}';
    v_given numeric := 0;
    v_share numeric;
    v_count integer := coalesce(array_length(p_weights, 1), 0);
BEGIN
    SELECT coalesce(sum(coalesce(w, 0)), 0) INTO v_sum FROM unnest(p_weights) AS w;
    IF v_count = 0 OR v_sum = 0 OR p_total IS NULL THEN
        RETURN NULL;
    END IF;
    FOR i IN 1 .. v_count - 1 LOOP
        v_share := round(p_total * coalesce(p_weights[i], 0) / v_sum, p_decimals);
        v_shares := v_shares || v_share;
        v_given := v_given + v_share;
    END LOOP;
    RETURN v_shares || (p_total - v_given);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_SpreadByShares(numeric, numeric[], integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_SpreadByShares IS
    'Shares of a total by weights that add up to it, the remainder on the last; NULL for a zero weight sum. Called by the allocations.';
