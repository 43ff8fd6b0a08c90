-- A rate rounded to a whole number with halves to the even neighbour (12.5 gives 12, 13.5 gives 14, -2.5
-- gives -2: mod keeps the dividend's sign, so the odd test takes its absolute value).
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_EvenRound(p_value numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_value - floor(p_value) = 0.5 THEN floor(p_value) + abs(mod(floor(p_value), 2)) ELSE round(p_value) END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_EvenRound(numeric) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_EvenRound IS
    'A rate rounded to a whole number, halves to even. Called by the resource and use forecasts'' saves and windows.';
