-- The rows an engine values for an item in a warehouse (Clr.Fun_PricingWalk), after the hand prices not on the
-- card yet were taken there (Clr.SP_CardexFromPrice), and the item's next ranking when that was done (null
-- otherwise); or, when rows priced by hand are still without their price, their lines (Hand), which stop the
-- item before anything is valued. The item is read once when nothing was missing, as in a second run (in a
-- batch, with the batch's other deferred items); a row whose price rows just entered the card gets its hand amount and first card row as a second walk would read them (new card rows
-- have no layer records yet), and only a row taken back earlier and entering again calls for that walk.
-- The new card rows are left to the engine to write with its valuations (Pending), unless a row's base lies
-- in another warehouse: that warehouse is valued on the way and ranks its rows after these.
CREATE OR REPLACE FUNCTION Clr.SP_PricingRows(p_company integer, p_start varchar, p_cellar integer,
                                              p_object integer, p_date varchar,
                                              OUT Walk Clr.Typ_PricingWalk[], OUT Ranking integer,
                                              OUT Hand text, OUT Pending Clr.Typ_PricingCard[])
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    w Clr.Typ_PricingWalk;
    v_missing integer[];
    v_rows integer[];
    v_tots numeric[];
    v_cards integer[];
    v_again boolean;
    v_i integer;
    v_j integer;
BEGIN
    Pending := '{}';
    -- A batch's deferred item was read with the others (Clr.SP_PriceItems): its walk is taken once, so that
    -- a second walk of the item reads it anew.
    IF to_regclass('pg_temp.tmp_clr_pricingwalks') IS NOT NULL THEN
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingWalks');
        DELETE FROM Tmp_Clr_PricingWalks k
         WHERE k.RNCellar = p_cellar AND k.RNObject = p_object AND k.Fiscal = p_start AND k.Date = p_date
        RETURNING k.Walk INTO Walk;
    END IF;
    IF Walk IS NULL THEN
        Walk := ARRAY(SELECT x FROM Clr.Fun_PricingWalk(p_company, p_start, p_cellar, p_object, p_date) x);
    END IF;
    SELECT coalesce(string_agg(Clr.Fun_PricingRowLine(p_company, u.DRecNo), '' ORDER BY u.ordinality), '') INTO Hand
      FROM unnest(Walk) WITH ORDINALITY AS u
     WHERE u.ByHand AND u.State = 2;
    IF Hand <> '' THEN
        RETURN;
    END IF;
    v_missing := ARRAY(SELECT x.DRecNo FROM unnest(Walk) x WHERE x.Missing);
    IF cardinality(v_missing) = 0 THEN
        RETURN;
    END IF;
    SELECT c.Ranking, c.Rows, c.Tots, c.Cards, c.Again, c.Pending
      INTO Ranking, v_rows, v_tots, v_cards, v_again, Pending
      FROM Clr.SP_CardexFromPrice(p_company, p_start, p_cellar, p_object, p_date,
                                  Clr.Fun_NextRanking(p_company, p_object), v_missing,
                                  NOT EXISTS (SELECT 1 FROM unnest(Walk) x
                                               WHERE x.BaseRow IS NOT NULL AND x.BaseCellar <> p_cellar)) c;
    IF v_again THEN
        Walk := ARRAY(SELECT x FROM Clr.Fun_PricingWalk(p_company, p_start, p_cellar, p_object, p_date) x);
        RETURN;
    END IF;
    FOR v_i IN 1 .. cardinality(Walk) LOOP
        w := Walk[v_i];
        CONTINUE WHEN NOT w.Missing;
        v_j := array_position(v_rows, w.DRecNo);
        IF v_j IS NOT NULL THEN
            w.Hand := w.Hand + v_tots[v_j];
            w.Cardex := least(w.Cardex, v_cards[v_j]);
            w.Missing := false;
            Walk[v_i] := w;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingRows(integer, varchar, integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingRows IS
    'The rows an engine values for an item in a warehouse, the hand prices taken into the card first. Called by Clr.SP_ObjectPrice_Average and Clr.SP_ObjectPrice_FIFO.';
