-- Whether the pricing engine running now leaves its stock-card rows, layer records and row states to the
-- batch that called it (Clr.SP_PriceItems), which writes those of all its items at once at its end
-- (Clr.SP_PricingFlush). Only the batch turns this on, for one item at a time, inside the item's own
-- subtransaction.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingDeferred()
RETURNS boolean LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT coalesce(current_setting('clr.pricing_batch', true), '') = 'on'
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingDeferred() FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingDeferred IS
    'Whether the pricing writes of the current item wait for its batch. Called by Clr.SP_PricingCardRows, Clr.SP_PricingLayerRows, Clr.SP_SetIndexState and Clr.SP_CardexFromPrice.';
