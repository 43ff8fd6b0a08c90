-- Prices one item in one warehouse up to a date by the item's method (1 moving average, 2 FIFO, 3 specific
-- identification), in the caller's transaction: a batch of one (Clr.SP_PriceItems, with its checks of the
-- rights, the warehouse's pricing flag and the item's pricing lock), whose error, when the item fails, is
-- raised again. An item that stops is left as it was (its valuations of this call are undone) and its
-- messages are returned: BreakPricing is then true. A connection narrowed to a station
-- (Clr.SP_SetPricingStation) values only that station's product receipts (Clr.SP_ObjectPrice_Real).
DROP FUNCTION IF EXISTS Clr.SP_PriceItem(integer, integer, varchar, boolean, integer);
CREATE FUNCTION Clr.SP_PriceItem(p_cellar integer, p_object integer, p_date varchar, p_actual boolean,
                                 p_company integer DEFAULT NULL, OUT BreakPricing boolean, OUT AllMessages text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_item record;
BEGIN
    SELECT * INTO v_item FROM Clr.SP_PriceItems(p_cellar, ARRAY[p_object], p_date, p_actual, p_company, false);
    IF v_item.Failure IS NOT NULL THEN
        RAISE EXCEPTION USING ERRCODE = v_item.FailureCode, MESSAGE = v_item.Failure,
                              DETAIL = coalesce(v_item.FailureDetail, '');
    END IF;
    BreakPricing := v_item.BreakPricing;
    AllMessages := v_item.AllMessages;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PriceItem(integer, integer, varchar, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_PriceItem(integer, integer, varchar, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_PriceItem IS
    'Prices an item in a warehouse up to a date by its method, or leaves it as it was and returns why. Called by callers of one item (tests, scripts); the pricing run calls Clr.SP_PriceItems.';
