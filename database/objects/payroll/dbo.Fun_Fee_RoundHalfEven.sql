-- A value to a whole number with halves to the even neighbour (0.5 gives 0, 1.5 gives 2, -2.5 gives -2),
-- the rounding of the tax brackets' amounts.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_RoundHalfEven(p_value numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN abs(p_value - trunc(p_value)) = 0.5
                THEN trunc(p_value) + CASE WHEN trunc(p_value) % 2 = 0 THEN 0 ELSE sign(p_value) END
                ELSE round(p_value) END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_RoundHalfEven(numeric) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_RoundHalfEven IS
    'A value to a whole number, halves to the even neighbour. Read by dbo.Fun_Fee_TaxBrackets.';
