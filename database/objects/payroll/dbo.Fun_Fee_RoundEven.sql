-- A rial amount to whole rials, a half going to the even neighbour (500,000.5 gives 500,000).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_RoundEven(p_value numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN abs(p_value - trunc(p_value)) = 0.5 AND trunc(p_value) % 2 = 0 THEN trunc(p_value)
                ELSE round(p_value) END
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_RoundEven IS
    'Rounds to whole rials with halves to even. For the payroll posting and time sheets.';
