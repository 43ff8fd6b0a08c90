-- A total split into p_parts shares at 10^-p_decimals, each share the quotient rounded with halves to the
-- even neighbour and the last share taking what the rounding left, so the shares always add up to the total
-- (100,000 over 12 months: eleven of 8,333 and a last of 8,337).
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_Spread(p_total numeric, p_parts integer, p_decimals integer)
RETURNS numeric[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_scaled numeric;
    v_floor numeric;
    v_share numeric;
BEGIN
    IF p_total IS NULL OR p_parts IS NULL OR p_parts < 1 THEN
        RETURN '{}';
    END IF;
    v_scaled := p_total / p_parts * power(10::numeric, p_decimals);
    v_floor := floor(v_scaled);
    IF v_scaled - v_floor > 0.5 OR (v_scaled - v_floor = 0.5 AND mod(v_floor, 2) <> 0) THEN
        v_floor := v_floor + 1;
    END IF;
    v_share := round(v_floor / power(10::numeric, p_decimals), greatest(p_decimals, 0));
    RETURN array_fill(v_share, ARRAY[p_parts - 1]) || (p_total - v_share * (p_parts - 1));
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_Spread(numeric, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_Spread IS
    'Shares of a total that add up to it, halves to even, the remainder on the last. Called by the costing spreads.';
