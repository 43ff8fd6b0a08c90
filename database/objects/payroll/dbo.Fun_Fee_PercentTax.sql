-- A bonus's or buy-back's tax at a percentage: cent % of the amount to whole rials, then less the person's
-- exemption on the pay date (dbo.Fun_Fee_TaxExemption): tax x (100 - E) / 100, again to whole rials; halves
-- to the even neighbour.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PercentTax(p_company integer, p_person varchar, p_fiat integer,
                                                  p_employee integer, p_paydate varchar, p_cent numeric,
                                                  p_amount numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tax numeric := dbo.Fun_Fee_RoundEven(coalesce(p_cent, 0) * p_amount / 100);
    v_e numeric := dbo.Fun_Fee_TaxExemption(p_company, p_person, p_fiat, p_employee, p_paydate);
BEGIN
    RETURN CASE WHEN v_e <> 0 THEN dbo.Fun_Fee_RoundEven(v_tax * (100 - v_e) / 100) ELSE v_tax END;
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_PercentTax IS
    'A bonus''s or buy-back''s percentage tax less the person''s exemption. For dbo.Fun_Fee_ReserveReckoned.';
