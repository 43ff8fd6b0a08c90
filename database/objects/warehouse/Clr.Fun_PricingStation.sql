-- The production station this connection's pricing run is narrowed to (Clr.SP_SetPricingStation), 0 for none.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingStation()
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(nullif(current_setting('tarvanel.pricing_station', true), ''), '0')::integer
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingStation() FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingStation IS
    'The station the pricing run of this connection is narrowed to. Called by Clr.SP_PriceItem, Clr.SP_ObjectPrice_Rollback and Clr.Fun_PricingMustRun.';
