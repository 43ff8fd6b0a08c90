-- Saves the actual price of one purchase invoice row as the pricing window typed it (p_price: the price
-- row's columns by name, lower case, "recno", the actual price row the window loaded, 0 none, and "stamp",
-- its stamp as loaded), in the
-- caller's transaction as one step: right 2150 for the session's own user and company; the invoice at the
-- state the window loaded (p_loaded_state), confirmed or priced (2-4); the item's pricing lock, then the
-- row and its header locked, so that two sessions pricing one row take turns and the second, finding
-- another price row than the one it loaded, is refused. The price row, its stock-card row and the states
-- are the costing's hand price save (Clr.SP_SavePrice: its checks, the figures as the server works them out,
-- the spreads' refusals), so an edit that fails leaves the old price as it was. What the window does not
-- show (the supplier's invoice date, the carrier, the currency and its figures) stays as the price row
-- holds it unless p_price names it.
-- Returns the price row, its cost, the row's rate and state, and the invoice's state.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveInvoicePrice(integer, integer, jsonb);
CREATE FUNCTION dbo.SP_Buy_SaveInvoicePrice(p_drecno integer, p_loaded_state integer, p_price jsonb,
                                            OUT PriceRecNo integer, OUT SumTot numeric, OUT RateActual numeric,
                                            OUT DIndexState integer, OUT IndexState integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_row record;
    v_saved record;
    v_kept jsonb;
BEGIN
    PERFORM Clr.SP_RequireRight(2150);
    v_row := dbo.Fun_Buy_LockPricedInvoiceRow(v_actor.Company, v_actor.UserID, p_drecno, p_loaded_state,
                                              coalesce(nullif(p_price->>'recno', '')::integer, 0),
                                              p_price->>'stamp');
    SELECT jsonb_strip_nulls(jsonb_build_object('factordate', p.FactorDate, 'rnconsignor', p.RNConsignor,
                                                'refvaluta', p.RefValuta, 'valuta_rate', p.Valuta_Rate,
                                                'sumtotvaluta', p.SumTotValuta, 'othervaluta', p.OtherValuta))
      INTO v_kept
      FROM Tbl_Clr_DetailPrice p WHERE p.Company = v_actor.Company AND p.RecNo = v_row.PriceRecNo;
    -- The price row as the stamp's check above found it, under the row's lock.
    v_saved := Clr.SP_SavePrice(p_drecno, 2, v_row.PriceRecNo,
                                coalesce(v_kept, '{}') || (p_price - 'recno' - 'stamp'), v_actor.Company,
                                Main.Fun_RecordVersion('clr.price', v_actor.Company, ARRAY[v_row.PriceRecNo::text]));
    PriceRecNo := v_saved.RecNo;
    SumTot := v_saved.SumTot;
    RateActual := Clr.Fun_Rate(v_saved.SumTot, v_row.Qty);
    DIndexState := v_saved.RowState;
    SELECT h.IndexState INTO IndexState FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = v_actor.Company AND h.RecNo = v_row.Head;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveInvoicePrice(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveInvoicePrice(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveInvoicePrice IS
    'Saves the actual price of a purchase invoice row with its stock-card row and states, one step under the item, row and invoice locks. Called by BuyInvoicePricingData::fSavePrice.';
