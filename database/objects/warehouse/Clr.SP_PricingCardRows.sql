-- Writes an engine's valuations of an item in a warehouse to the priced stock card in one statement, with the
-- hand prices its walk took into the card (p_cards, keys and rankings given): p_rows are the document rows
-- valued, p_tots what each adds, p_kinds their price kinds, ranked from p_ranking in that order. One
-- statement, so that the card's triggers (the kept stock value among them) run once for the item; inside a
-- batch (Clr.Fun_PricingDeferred) the write waits for the batch's own, once for all its items. Returns the
-- key of the first valuation (the others follow it), null when there is none. Valuations of transfer receipts
-- and surplus rows come with their price rows (Clr.SP_PricingPriceRows).
CREATE OR REPLACE FUNCTION Clr.SP_PricingCardRows(p_company integer, p_cellar integer, p_object integer,
                                                  p_cards Clr.Typ_PricingCard[], p_rows integer[] DEFAULT '{}',
                                                  p_tots numeric[] DEFAULT '{}', p_kinds integer[] DEFAULT '{}',
                                                  p_ranking integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_key integer;
    v_prices integer[];
BEGIN
    IF coalesce(cardinality(p_rows), 0) > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_CardexObject', cardinality(p_rows));
        v_prices := Clr.SP_PricingPriceRows(p_company, p_rows, p_tots, p_kinds);
    ELSIF coalesce(cardinality(p_cards), 0) = 0 THEN
        RETURN NULL;
    END IF;
    IF Clr.Fun_PricingDeferred() THEN
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingCards');
        INSERT INTO Tmp_Clr_PricingCards (Company, RNCellar, RNObject, Cards, Rows, Tots, Kinds, Prices, Ranking,
                                          Key)
        VALUES (p_company, p_cellar, p_object, p_cards, p_rows, p_tots, p_kinds, v_prices, p_ranking, v_key);
        RETURN v_key;
    END IF;
    INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, RefPrice, IndexDocument, IndexKind, RNCellar,
                                      RNObject, DayNo, Date, DocumentDate, PriValue, ForValue, Value, Tot, IsPrice,
                                      RefDRecNoBase)
    SELECT * FROM Clr.Fun_PricingCardValues(p_company, p_cellar, p_object, p_cards, p_rows, p_tots, p_kinds,
                                            v_prices, p_ranking, v_key);
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingCardRows(integer, integer, integer, Clr.Typ_PricingCard[], integer[], numeric[], integer[], integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingCardRows IS
    'Writes an engine''s valuations and the hand prices taken with them to the priced stock card in one statement. Called by Clr.SP_ObjectPrice_Average, Clr.SP_ObjectPrice_FIFO, Clr.SP_ObjectPrice_Specific and Clr.SP_CardexFromPrice.';
