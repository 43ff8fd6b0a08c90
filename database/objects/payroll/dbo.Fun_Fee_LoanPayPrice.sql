-- A loan's repayment amount: the amount, with interest the amount x rate / 100 x (months + 1) / 24 on top,
-- to a whole rial (halves to the even one). The rate keeps its decimals.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LoanPayPrice(p_price numeric, p_islot integer, p_rate numeric,
                                                   p_months integer)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN CASE WHEN coalesce(p_islot, 0) = 1
                THEN dbo.Fun_Fee_RoundEven(p_price + p_price * coalesce(p_rate, 0) / 100 * (p_months + 1) / 24)
                ELSE p_price END;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_LoanPayPrice(numeric, integer, numeric, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_LoanPayPrice IS
    'A loan''s repayment amount with its interest. Called by the loan request window and dbo.SP_Fee_SaveRequestLoan.';
