-- A value rounded to a multiple of a base: mode 0 the nearest multiple (halves away from zero), 1 the next
-- multiple up, 2 the next multiple down. A base of 0 or below, or none, leaves the value as it is. Exact
-- numerics throughout; the C++ side rounds with fCustomRound (sales/pricing), to the same result.
CREATE OR REPLACE FUNCTION dbo.Fun_CustomRound(p_value numeric, p_base numeric, p_mode integer)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_value IS NULL THEN NULL
                WHEN p_base IS NULL OR p_base <= 0 THEN p_value
                WHEN p_mode = 1 THEN ceil(p_value / p_base) * p_base
                WHEN p_mode = 2 THEN floor(p_value / p_base) * p_base
                ELSE round(p_value / p_base) * p_base END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_CustomRound(numeric, numeric, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_CustomRound IS
    'A value rounded to a multiple of a base, to the nearest, up or down. Called by the bulk price change.';
