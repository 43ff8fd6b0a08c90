-- Spreads an invoice-wide amount over a purchase invoice's actual prices, or takes it back, in the caller's
-- transaction as one step: right 2150 for the session's own user and company; the invoice locked, at the
-- state the window loaded, confirmed or priced, none of its rows posted, every row priced for a spread
-- (dbo.Fun_Buy_LockDeductedInvoice). Freight (p_mode 1) and a discount (3) of p_total rials by the costing's
-- own spread (Clr.SP_Apportion: the discount off the cost and the tax base by the one rule of the totals);
-- the order costs chosen (2, p_costs) by dbo.SP_Buy_ApportionOrderCosts. p_total (or p_costs) null takes the
-- spread of the mode back. The user's staging rows show the invoice's amounts again. Returns the shares.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_SpreadInvoice(p_recno integer, p_loaded_state integer, p_mode integer,
                                                   p_basis integer, p_total numeric, p_costs jsonb DEFAULT NULL)
RETURNS numeric[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_shares numeric[];
BEGIN
    IF p_mode IS NULL OR p_mode NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'unknown spread %', p_mode USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Clr.SP_RequireRight(2150);
    PERFORM dbo.Fun_Buy_LockDeductedInvoice(v_actor.Company, v_actor.UserID, p_recno, p_loaded_state,
                                            CASE WHEN p_mode = 2 THEN p_costs IS NULL ELSE p_total IS NULL END);
    IF p_mode = 2 THEN
        v_shares := dbo.SP_Buy_ApportionOrderCosts(p_recno, p_basis, p_costs);
    ELSE
        v_shares := Clr.SP_Apportion(p_recno, p_mode, p_basis, p_total);
    END IF;
    PERFORM dbo.SP_Buy_PriceStagingRows(p_recno);
    RETURN v_shares;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SpreadInvoice(integer, integer, integer, integer, numeric, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SpreadInvoice(integer, integer, integer, integer, numeric, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SpreadInvoice IS
    'Spreads or takes back a purchase invoice''s freight, discount or order costs over its actual prices, one step under the invoice lock. Called by BuyInvoiceAllocationData::fSpread.';
