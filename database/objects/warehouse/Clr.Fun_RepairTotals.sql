-- The totals of a correction of a document row's actual price from what was typed (p as for Clr.SP_SavePrice):
-- the corrected invoice amount net of the actual price's own discounts (its percent discount as it was), with
-- its freight share and the correction's freight and other costs, in whole rials (SumTot); tax and duty on the
-- change of the net invoice amount; and the part the correction adds, SumTot less the row's other price rows
-- (Tot), and the same part of the currency amount (TotValuta). The one rule of the pricing window and the save.
CREATE OR REPLACE FUNCTION Clr.Fun_RepairTotals(p_company integer, p_drecno integer, p_price integer, p jsonb)
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actual Tbl_Clr_DetailPrice%ROWTYPE;
    v_totals jsonb;
    v_sum numeric;
    v_base numeric;
BEGIN
    SELECT * INTO v_actual FROM Tbl_Clr_DetailPrice x
     WHERE x.Company = p_company AND x.RefRecNo = p_drecno AND x.IndexKind = 2
     ORDER BY x.Priority LIMIT 1;
    v_totals := Clr.Fun_PriceTotals(jsonb_build_object(
                    'totfactor', Clr.Fun_JsonNumber(p, 'totfactor'),
                    'rialdiscountgeneric', coalesce(v_actual.RialDiscountGeneric, 0),
                    'rialdiscount', coalesce(v_actual.RialDiscount, 0),
                    'fixedcentdiscount', round(coalesce(v_actual.TotFactor, 0) * coalesce(v_actual.CentDiscount, 0) / 100, 0),
                    'costcarrygeneric', coalesce(v_actual.CostCarryGeneric, 0),
                    'costcarry', Clr.Fun_JsonNumber(p, 'costcarry'), 'other', Clr.Fun_JsonNumber(p, 'other')),
                    p_company);
    v_sum := round((v_totals ->> 'SumTot')::numeric, 0);
    v_base := (v_totals ->> 'Net')::numeric - coalesce(v_actual.TotFactor, 0);
    RETURN jsonb_build_object(
        'SumTot', v_sum, 'RialTax', round(coalesce(v_actual.Tax, 0) * v_base / 100, 0),
        'RialToll', round(v_base * coalesce(v_actual.Toll, 0) / 100, 0),
        'Tot', v_sum - coalesce((SELECT sum(x.Tot) FROM Tbl_Clr_DetailPrice x
                                  WHERE x.Company = p_company AND x.RefRecNo = p_drecno
                                    AND x.RecNo IS DISTINCT FROM nullif(p_price, 0)), 0),
        'TotValuta', Clr.Fun_JsonNumber(p, 'sumtotvaluta')
                     - coalesce((SELECT sum(x.TotValuta) FROM Tbl_Clr_DetailPrice x
                                  WHERE x.Company = p_company AND x.RefRecNo = p_drecno
                                    AND x.RecNo IS DISTINCT FROM nullif(p_price, 0)), 0));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_RepairTotals(integer, integer, integer, jsonb) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_RepairTotals IS
    'The totals of a correction of an actual price. Called by Clr.SP_SavePrice and Clr.Fun_RepairPreview.';
