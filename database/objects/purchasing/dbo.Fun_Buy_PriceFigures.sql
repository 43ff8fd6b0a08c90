-- The figures of an actual price row worked out from what the user typed, as the pricing window shows them
-- and its save stores them: the percentage discount's amount, value-added tax and duty (from their
-- percentages, or as typed when the percentage is 0) on the amount less its discounts, the net amount
-- (amount less discounts plus other costs) and the invoice total (net plus tax and duty less the contract
-- deductions). Amounts are rounded to 3 decimals when the company's base currency has decimals, else to
-- whole units; what is stored is rounded to 3 decimals. Kinds without discounts (1016) take no discount,
-- prepayment or percentages; the currency line only for 1014, 1016, 1017 and 1092. Empty figures count as 0.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_PriceFigures(p_company integer, p_kind integer, p_price jsonb)
RETURNS jsonb LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_digits integer := CASE WHEN coalesce((SELECT v.ValutaDecimal FROM Tbl_Acc_DefineValuta v
                                             WHERE v.Company = p_company
                                               AND v.RecNo = dbo.Fun_Acc_BaseValuta(p_company)), 0) > 0
                             THEN 3 ELSE 0 END;
    v_discount boolean := p_kind IN (1013, 1014, 1017, 1091, 1092);
    v_currency boolean := p_kind IN (1014, 1016, 1017, 1092);
    v_rate numeric;
    v_amount numeric;
    v_rial_discount numeric;
    v_cent numeric;
    v_rial_cent numeric;
    v_other numeric;
    v_prepayment numeric;
    v_tax numeric;
    v_rial_tax numeric;
    v_toll numeric;
    v_rial_toll numeric;
    v_generic numeric;
    v_base numeric;
    v_sum numeric;
BEGIN
    v_rate := round(coalesce(nullif(p_price->>'ratefactor', '')::numeric, 0), 3);
    v_amount := round(coalesce(nullif(p_price->>'totfactor', '')::numeric, 0), 3);
    v_other := round(coalesce(nullif(p_price->>'other', '')::numeric, 0), 3);
    v_rial_tax := round(coalesce(nullif(p_price->>'rialtax', '')::numeric, 0), 3);
    v_rial_toll := round(coalesce(nullif(p_price->>'rialtoll', '')::numeric, 0), 3);
    v_generic := round(coalesce(nullif(p_price->>'rialdiscountgeneric', '')::numeric, 0), 3);
    IF v_discount THEN
        v_rial_discount := round(coalesce(nullif(p_price->>'rialdiscount', '')::numeric, 0), 3);
        v_cent := round(coalesce(nullif(p_price->>'centdiscount', '')::numeric, 0), 3);
        v_prepayment := round(coalesce(nullif(p_price->>'prepayment', '')::numeric, 0), 3);
        v_tax := round(coalesce(nullif(p_price->>'tax', '')::numeric, 0), 3);
        v_toll := round(coalesce(nullif(p_price->>'toll', '')::numeric, 0), 3);
    ELSE
        v_rial_discount := 0;
        v_cent := 0;
        v_prepayment := 0;
        v_tax := 0;
        v_toll := 0;
    END IF;
    v_rial_cent := round(v_amount * v_cent / 100, v_digits);
    v_base := v_amount - v_rial_discount - v_rial_cent;
    IF v_tax > 0 THEN
        v_rial_tax := round(v_tax * v_base / 100, v_digits);
    END IF;
    IF v_toll > 0 THEN
        v_rial_toll := round(v_base * v_toll / 100, v_digits);
    END IF;
    v_sum := round(v_amount - v_rial_discount - v_rial_cent + v_other, v_digits);
    RETURN jsonb_build_object(
        'ratefactor', v_rate, 'totfactor', v_amount, 'rialdiscount', v_rial_discount, 'centdiscount', v_cent,
        'rialcentdiscount', v_rial_cent, 'other', v_other, 'prepayment', v_prepayment, 'tax', v_tax,
        'rialtax', v_rial_tax, 'toll', v_toll, 'rialtoll', v_rial_toll, 'rialdiscountgeneric', v_generic,
        'sumtot', v_sum, 'total', round(v_sum + v_rial_tax - v_generic + v_rial_toll, v_digits),
        'refvaluta', CASE WHEN v_currency THEN nullif(nullif(p_price->>'refvaluta', ''), '0')::integer END,
        'sumtotvaluta', CASE WHEN v_currency AND nullif(nullif(p_price->>'refvaluta', ''), '0') IS NOT NULL
                             THEN round(coalesce(nullif(p_price->>'sumtotvaluta', '')::numeric, 0), 3) END,
        'valuta_rate', CASE WHEN v_currency AND nullif(nullif(p_price->>'refvaluta', ''), '0') IS NOT NULL
                            THEN round(coalesce(nullif(p_price->>'valuta_rate', '')::numeric, 0), 3) END);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PriceFigures(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_PriceFigures(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_PriceFigures IS
    'The derived figures of a service purchase actual price row (discount, tax, duty, net amount, invoice total). Called by the pricing window and dbo.SP_Buy_SavePrice.';
