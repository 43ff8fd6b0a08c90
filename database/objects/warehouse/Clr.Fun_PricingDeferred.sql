-- Whether the pricing engine running now leaves its stock-card rows, layer records and row states to the
-- batch that called it (Clr.SP_PriceItems), which writes those of all its items at once at its end
-- (Clr.SP_PricingFlush). Only the batch turns this on (Clr.SP_PricingDefer), for one item at a time, inside
-- the item's own subtransaction: the mark is a row of the batch's own temporary table, which a user's role
-- can neither write nor make in its place, so that no other caller's writes can be held back.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingDeferred()
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF to_regclass('pg_temp.tmp_clr_pricingbatch') IS NULL THEN
        RETURN false;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingBatch');
    RETURN EXISTS (SELECT 1 FROM Tmp_Clr_PricingBatch);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingDeferred() FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingDeferred IS
    'Whether the pricing writes of the current item wait for its batch. Called by Clr.SP_PricingCardRows, Clr.SP_PricingLayerRows, Clr.SP_SetIndexState and Clr.SP_CardexFromPrice.';
