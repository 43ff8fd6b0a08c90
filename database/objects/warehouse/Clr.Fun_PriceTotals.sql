-- The totals of an actual price from what was typed (keys named as the price row's columns, an absent or
-- empty one counting 0): the percent discount in rials, the net of every discount, the tax and the duty on
-- that net (kept as typed when their percent is 0), the row's value SumTot (the net with freight and other
-- costs, without tax and duty) and the grand total (with tax and duty, less statutory deductions). Amounts
-- are rounded to the base currency's decimals (three, or whole rials). The one rule of the pricing window,
-- the price save and the spread of a document discount.
CREATE OR REPLACE FUNCTION Clr.Fun_PriceTotals(p jsonb, p_company integer DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_places integer := CASE WHEN coalesce((SELECT v.ValutaDecimal FROM Tbl_Acc_DefineValuta v
                                             WHERE v.Company = v_company AND v.RecNo = dbo.Fun_Acc_BaseValuta(v_company)),
                                            0) > 0 THEN 3 ELSE 0 END;
    v_amount numeric := Clr.Fun_JsonNumber(p, 'totfactor');
    v_cent numeric;
    v_net numeric;
    v_tax numeric := Clr.Fun_JsonNumber(p, 'rialtax');
    v_toll numeric := Clr.Fun_JsonNumber(p, 'rialtoll');
    v_sum numeric;
BEGIN
    -- A correction takes the percent discount of its actual price as it was (given in rials, fixedcentdiscount).
    v_cent := CASE WHEN p ? 'fixedcentdiscount' THEN Clr.Fun_JsonNumber(p, 'fixedcentdiscount')
                   ELSE round(v_amount * Clr.Fun_JsonNumber(p, 'centdiscount') / 100, v_places) END;
    v_net := v_amount - Clr.Fun_JsonNumber(p, 'rialdiscountgeneric') - Clr.Fun_JsonNumber(p, 'rialdiscount') - v_cent;
    IF Clr.Fun_JsonNumber(p, 'tax') > 0 THEN
        v_tax := round(Clr.Fun_JsonNumber(p, 'tax') * v_net / 100, v_places);
    END IF;
    IF Clr.Fun_JsonNumber(p, 'toll') > 0 THEN
        v_toll := round(v_net * Clr.Fun_JsonNumber(p, 'toll') / 100, v_places);
    END IF;
    v_sum := round(v_net + Clr.Fun_JsonNumber(p, 'costcarrygeneric') + Clr.Fun_JsonNumber(p, 'costcarry')
                   + Clr.Fun_JsonNumber(p, 'other'), v_places);
    RETURN jsonb_build_object('RialCentDiscount', v_cent, 'Net', v_net, 'RialTax', v_tax, 'RialToll', v_toll,
                              'SumTot', v_sum,
                              'SumTotal', round(v_sum + v_tax - Clr.Fun_JsonNumber(p, 'statutorydeductions') + v_toll,
                                                v_places));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PriceTotals(jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PriceTotals(jsonb, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PriceTotals IS
    'The totals of an actual price (discounts, tax, duty, SumTot, grand total). Called by TForm_Clr_Price, Clr.SP_SavePrice and Clr.SP_Apportion.';
