-- A rial amount to whole rials, an exact half to the even neighbour (2.5 gives 2, 3.5 gives 4, 500,000.5
-- gives 500,000; -2.5 gives -2), as the payroll's loan and premium figures, posting and time sheets round.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_RoundEven(p_value numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN abs(p_value - trunc(p_value)) = 0.5 AND trunc(p_value) % 2 = 0 THEN trunc(p_value)
                ELSE round(p_value) END
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_RoundEven IS
    'Rounds to whole rials with halves to even. For the loan and premium schedules, the payroll posting and time sheets.';
