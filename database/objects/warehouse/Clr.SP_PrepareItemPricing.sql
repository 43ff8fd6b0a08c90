-- What both pricing methods do first for an item in a warehouse: rows priced by hand still without their
-- price stop the item before anything is valued (their lines are returned); otherwise the hand prices are put
-- on the card, and '' is returned. Run as owner by the methods, for the warehouse priced and for each
-- transfer source they price first.
CREATE OR REPLACE FUNCTION Clr.SP_PrepareItemPricing(p_company integer, p_start varchar, p_cellar integer,
                                                     p_object integer, p_date varchar)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_msg text;
BEGIN
    SELECT coalesce(string_agg(Clr.Fun_PricingRowLine(p_company, a.DRecNo), '' ORDER BY a.Ord), '') INTO v_msg
      FROM (SELECT x.DRecNo, row_number() OVER () AS Ord
              FROM Clr.Fun_PricingWalk(p_company, p_start, p_cellar, p_object, p_date) x
             WHERE x.ByHand AND x.State = 2) a;
    IF v_msg = '' THEN
        PERFORM Clr.SP_CardexFromPrice(p_company, p_start, p_cellar, p_object, p_date,
                                       Clr.Fun_NextRanking(p_company, p_object));
    END IF;
    RETURN v_msg;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PrepareItemPricing(integer, varchar, integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PrepareItemPricing IS
    'The hand-price check and the hand prices put on the card before an item is priced. Called by Clr.SP_ObjectPrice_Average and Clr.SP_ObjectPrice_FIFO.';
