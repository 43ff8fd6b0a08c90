-- The brackets of a tax table in the order they were entered, each with the tax of its whole width at
-- both rates: (bound - the bound before it) x rate / 100 to a whole rial, halves to even.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxBrackets(p_company integer, p_codetax integer)
RETURNS TABLE (RowNo integer, PriceTax numeric, StateCentTax numeric, MonthStateTax numeric,
               PrivateCentTax numeric, MonthPrivateTax numeric)
LANGUAGE sql STABLE AS $$
    SELECT d.RowNo, d.PriceTax, d.StateCentTax,
           dbo.Fun_Fee_RoundHalfEven((d.PriceTax - coalesce(lag(d.PriceTax) OVER w, 0)) * d.StateCentTax / 100),
           d.PrivateCentTax,
           dbo.Fun_Fee_RoundHalfEven((d.PriceTax - coalesce(lag(d.PriceTax) OVER w, 0)) * d.PrivateCentTax / 100)
      FROM Tbl_Fee_DetailTax d
     WHERE d.Company = p_company AND d.CodeTax = p_codetax
    WINDOW w AS (ORDER BY d.RowNo)
     ORDER BY d.RowNo
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TaxBrackets(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxBrackets IS
    'A tax table''s brackets in entered order with the tax of each at the state and private rates. Read by the tax table window.';
