-- The production station this connection's pricing run is narrowed to (Clr.SP_SetPricingStation), 0 for none.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingStation()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF to_regclass('pg_temp.tmp_clr_pricingstation') IS NULL THEN
        RETURN 0;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingStation');
    RETURN coalesce((SELECT max(t.Station) FROM Tmp_Clr_PricingStation t), 0);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingStation() FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingStation IS
    'The station the pricing run of this connection is narrowed to. Called by Clr.SP_PriceItem, Clr.SP_ObjectPrice_Rollback and Clr.Fun_PricingMustRun.';
