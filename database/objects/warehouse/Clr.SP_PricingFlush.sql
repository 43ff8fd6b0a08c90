-- Writes what the items of a pricing batch (Clr.SP_PriceItems) left to it: their stock-card rows with their
-- references in one statement, their layer records in one (keys taken once for all), then the states of
-- their rows and headers (Clr.SP_SetIndexState), so that the tables' triggers and row history run once for
-- the batch rather than once an item. The batch's gathered writes are cleared.
CREATE OR REPLACE FUNCTION Clr.SP_PricingFlush()
RETURNS void -- No sequential scans: the foreign-key checks of the cardex rows a run writes are planned once a session,
-- while the run has written few of them, and would scan the whole cardex for every row after (a FIFO run
-- of 20,000 rows takes 9 times as long without it). Every lookup its triggers make is indexable.
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp
    SET enable_seqscan = off AS $$
DECLARE
    v_company integer;
    v_user integer;
    v_fiscal varchar;
    v_count integer;
    v_low integer;
    v_rows integer[];
    v_amounts numeric[];
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingCards');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingLayers');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingStates');
    PERFORM Clr.SP_PricingDefer(false);
    -- The rows' references in the same statement, from the function by which the card's row trigger would
    -- write them and its check would read them again (both spared this statement), each row's looked up by
    -- its key: joined as a whole, the planner hashed every row of the company's documents for each batch, a
    -- run's cost growing with the square of its items.
    PERFORM set_config('clr.cardex_references', 'given', true);
    PERFORM Main.SP_SwitchRule('Clr.CardexReferences', true);
    INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, RefPrice, IndexDocument, IndexKind, RNCellar,
                                      RNObject, DayNo, Date, DocumentDate, PriValue, ForValue, Value, Tot, IsPrice,
                                      RefDRecNoBase, ReferenceNo, ReferenceKind, RNFormal)
    SELECT v.*, f.ReferenceNo, f.ReferenceKind, f.RNFormal
      FROM Tmp_Clr_PricingCards k
     CROSS JOIN LATERAL Clr.Fun_PricingCardValues(k.Company, k.RNCellar, k.RNObject, k.Cards, k.Rows, k.Tots, k.Kinds,
                                                  k.Prices, k.Ranking, k.Key) v
      LEFT JOIN LATERAL (SELECT * FROM Clr.Fun_CardexRowReferences(v.Company, v.RefDRecNo, NULL) OFFSET 0) f ON true
     ORDER BY k.Ord;
    PERFORM Main.SP_SwitchRule('Clr.CardexReferences', false);
    PERFORM set_config('clr.cardex_references', '', true);
    SELECT min(k.Company), sum(cardinality(k.Groups)) INTO v_company, v_count FROM Tmp_Clr_PricingLayers k;
    IF v_count > 0 THEN
        v_low := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Clr_SubCardex', v_count);
        INSERT INTO Tbl_Clr_SubCardex (Company, RecNo, RefCardex, RefGroup, PriQty, ForQty, Tot, Ratio)
        SELECT v.*
          FROM (SELECT k.*, v_low + coalesce(sum(cardinality(k.Groups)) OVER (ORDER BY k.Ord ROWS BETWEEN UNBOUNDED
                                                                          PRECEDING AND 1 PRECEDING), 0)::integer AS Low
                  FROM Tmp_Clr_PricingLayers k) k
         CROSS JOIN LATERAL Clr.Fun_PricingLayerValues(k.Company, k.Key, k.Low, k.Groups, k.Qtys, k.Fors, k.Tots,
                                                       k.Ratios, k.Refs) v
         ORDER BY k.Ord;
    END IF;
    SELECT min(s.Company), min(s.UserID), min(s.Fiscal), array_agg(u.DRecNo ORDER BY s.Ord, u.N),
           array_agg(u.Amount ORDER BY s.Ord, u.N)
      INTO v_company, v_user, v_fiscal, v_rows, v_amounts
      FROM Tmp_Clr_PricingStates s
     CROSS JOIN LATERAL unnest(s.Rows, s.Amounts) WITH ORDINALITY AS u(DRecNo, Amount, N);
    IF v_rows IS NOT NULL THEN
        PERFORM Clr.SP_SetIndexState(v_company, v_user, v_fiscal, v_rows, v_amounts);
    END IF;
    DELETE FROM Tmp_Clr_PricingCards;
    DELETE FROM Tmp_Clr_PricingLayers;
    DELETE FROM Tmp_Clr_PricingStates;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingFlush() FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingFlush IS
    'Writes the stock-card rows, layer records and states a pricing batch gathered. Called by Clr.SP_PriceItems.';
