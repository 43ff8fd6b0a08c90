-- The tax of a payment outside the work record: P x G / 100 to a whole rial (halves to the even neighbour),
-- then less the exemption of the person's tax type on the pay date, T - T x E / 100, not rounded again;
-- none for a payment exempt from tax (p_cent null). The save stores it, the window shows it before. Read
-- with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ExtendedPayTax(p_company integer, p_person varchar, p_fiat integer,
                                                      p_employee integer, p_paydate varchar, p_cent integer,
                                                      p_price numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tax numeric;
BEGIN
    IF p_cent IS NULL OR p_price IS NULL THEN
        RETURN 0;
    END IF;
    v_tax := round(p_price * p_cent / 100);
    IF p_price * p_cent % 100 = 50 AND v_tax % 2 = 1 THEN
        v_tax := v_tax - 1;
    END IF;
    RETURN v_tax - v_tax * dbo.Fun_Fee_TaxExemption(p_company, p_person, p_fiat, p_employee, p_paydate) / 100;
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_ExtendedPayTax IS
    'The tax of a person''s payment outside the work record. For the payments save and window.';
