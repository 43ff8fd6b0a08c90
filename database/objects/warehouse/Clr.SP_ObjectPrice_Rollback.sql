-- Takes the pricing of one item in one warehouse back from a date: right 1272 for actual pricing, 1312 for
-- standard pricing, and the user's take-back flag on each warehouse taken back; the user and company come
-- from the session, and the item's pricing lock is held. Posted stock-card rows (AdvertNo set) stay. Of the
-- unposted ones from the date, the engines' valuations are deleted with their layer records and those taken
-- from price rows leave the costing (IsPrice 0); openings (kind 1001) stay unless p_return_first. Rows left
-- without stock-card rows go back to confirmed (2), rows at 4 whose rows are all posted to 5, and the
-- headers follow. Rows of other warehouses that took their value from a deleted row are taken back there
-- too, from their own date. Returns the messages (AllMessages).
DROP FUNCTION IF EXISTS Clr.SP_ObjectPrice_Rollback(integer, integer, varchar, boolean, boolean, integer);
CREATE FUNCTION Clr.SP_ObjectPrice_Rollback(p_cellar integer, p_object integer, p_date varchar,
                                            p_return_first boolean, p_actual boolean,
                                            p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_actual THEN 1272 ELSE 1312 END);
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_date);
    PERFORM Clr.SP_LockPricing(v_actor.Company, p_object);
    PERFORM Clr.SP_RollbackItem(v_actor.Company, v_actor.UserID, v_year.StartFiscalYear, p_cellar, p_object, p_date,
                                p_return_first, '{}');
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectPrice_Rollback(integer, integer, varchar, boolean, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ObjectPrice_Rollback(integer, integer, varchar, boolean, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ObjectPrice_Rollback IS
    'Takes the pricing of an item in a warehouse back from a date. Called by the pricing run (PricingRun).';
