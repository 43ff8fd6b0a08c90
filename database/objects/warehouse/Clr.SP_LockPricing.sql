-- The pricing lock of an item, held to the end of the caller's transaction: every pricing, take-back and
-- rounding of the item, in any warehouse (transfers and returns reach across them), waits for the other.
CREATE OR REPLACE FUNCTION Clr.SP_LockPricing(p_company integer, p_object integer)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT pg_advisory_xact_lock(hashtext('Clr.Pricing'), hashtext(p_company::text || '/' || p_object::text))
$$;
REVOKE ALL ON FUNCTION Clr.SP_LockPricing(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_LockPricing IS
    'Takes the pricing lock of an item for the transaction. Called by Clr.SP_PriceItem, Clr.SP_ObjectPrice_Rollback and Clr.SP_RoundPrice.';
