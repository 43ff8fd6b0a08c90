-- A non-negative amount to a whole number, an exact half to the even neighbour (2.5 gives 2, 3.5 gives 4),
-- as the payroll's loan and premium figures round.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_RoundEven(p_value numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_value - floor(p_value) = 0.5 AND mod(floor(p_value), 2) = 0 THEN floor(p_value)
                ELSE round(p_value) END
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_RoundEven IS
    'An amount to a whole number, halves to the even one. Called by the loan and premium schedules.';
