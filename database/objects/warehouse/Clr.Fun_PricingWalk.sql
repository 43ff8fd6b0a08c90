-- The document rows an engine walks for one item in one warehouse of a fiscal year up to a date, in
-- document order (date, day number, number, row): confirmed rows (state 2 and up) of kinds 1001-1160, each
-- with what the priced stock card already holds for it: the amount taken from its price rows (Hand), the
-- amount and number of the engines' own valuations (Engine, Engines), its first priced card row (Cardex) and
-- whether that row has layer records (Layers); the base row a row was made from (a return, a transfer's
-- receipt) when it is of the same item, or a conversion's or waste issue of any item; and whether a price row of a row priced by hand is not on the card
-- yet (Missing: Clr.SP_CardexFromPrice takes it there); a standard item's issues count as priced by hand.
-- One statement for the item: headers, card rows, price rows and base rows are each read by key (the
-- planner would otherwise scan every header of the company per
-- item), its plan kept for the session (a SQL function would plan it again on every call). The card's lookups
-- name the company as "Company + 0" and the priced flag as "IsPrice + 0", so that only the indexes on the
-- row's key fit them (patch 1202): under the pricing's ban on scans, the partial index of priced rows was
-- otherwise read whole for every lookup, in a plan made while the card was empty.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingWalk(p_company integer, p_fiscal varchar, p_cellar integer,
                                               p_object integer, p_date varchar)
RETURNS SETOF Clr.Typ_PricingWalk
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- (the one statement of every walk: Clr.Fun_PricingWalks reads several items at once)
    RETURN QUERY
    SELECT (w.Walk).* FROM Clr.Fun_PricingWalks(p_company, p_fiscal, p_cellar, ARRAY[p_object], p_date) w;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingWalk(integer, varchar, integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingWalk IS
    'The document rows the pricing engines walk for an item and warehouse, with what the stock card holds for each and their base rows. Called by Clr.SP_PricingRows, Clr.SP_ObjectPrice_Specific, Clr.Fun_PricingStop and Clr.SP_RoundPrice.';
