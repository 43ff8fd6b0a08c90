-- Turns on or off, for the current item of a pricing batch (Clr.SP_PriceItems, which made the table), that
-- its writes wait for the batch (Clr.Fun_PricingDeferred). Inside the item's subtransaction, so that an item
-- that fails leaves it as it was.
CREATE OR REPLACE FUNCTION Clr.SP_PricingDefer(p_on boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingBatch');
    DELETE FROM Tmp_Clr_PricingBatch;
    IF p_on THEN
        INSERT INTO Tmp_Clr_PricingBatch (Deferred) VALUES (true);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingDefer(boolean) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingDefer IS
    'Marks whether the current item''s pricing writes wait for its batch. Called by Clr.SP_PricingItemRun, Clr.SP_PricingFlush and Clr.SP_CardexFromPrice.';
