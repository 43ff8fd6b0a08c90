-- Removes the actual price of one purchase invoice row (p_price: the price row the window loaded, p_stamp
-- its stamp), in the
-- caller's transaction as one step, under the same right, state and locks as the price save; the stock-card
-- row and the states go through the costing's own removal (Clr.SP_DeletePrice). Returns the row's state.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_DeleteInvoicePrice(p_drecno integer, p_loaded_state integer, p_price integer,
                                                         p_stamp text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_row record;
BEGIN
    PERFORM Clr.SP_RequireRight(2150);
    v_row := dbo.Fun_Buy_LockPricedInvoiceRow(v_actor.Company, v_actor.UserID, p_drecno, p_loaded_state,
                                              coalesce(p_price, 0), p_stamp);
    IF v_row.PriceRecNo = 0 THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN Clr.SP_DeletePrice(v_row.PriceRecNo, v_actor.Company);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_DeleteInvoicePrice(integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_DeleteInvoicePrice(integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_DeleteInvoicePrice IS
    'Removes the actual price of a purchase invoice row with its stock-card row, one step under the item, row and invoice locks. Called by BuyInvoicePricingData::pDeletePrice.';
