-- Writes an engine's valuations of an item in a warehouse to the priced stock card in one statement, with the
-- hand prices its walk took into the card (p_cards, keys and rankings given): p_rows are the document rows
-- valued, p_tots what each adds, p_kinds their price kinds, ranked from p_ranking in that order. One
-- statement, so that the card's triggers (the kept stock value among them) run once for the item. Returns the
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
    INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, RefPrice, IndexDocument, IndexKind, RNCellar,
                                      RNObject, DayNo, Date, DocumentDate, PriValue, ForValue, Value, Tot, IsPrice,
                                      RefDRecNoBase)
    SELECT p_company, c.RecNo, c.Ranking, c.RefDRecNo, c.RefPrice, c.IndexDocument, c.IndexKind, p_cellar, p_object,
           c.DayNo, c.Date, c.DocumentDate, c.PriValue, c.ForValue, c.Value, c.Tot, 1, NULL
      FROM unnest(p_cards) c
    UNION ALL
    SELECT p_company, v_key + o.Ord - 1, p_ranking + o.Ord - 1, d.DRecNo, v_prices[o.Ord], d.DIndexDocument, o.Kind, p_cellar,
           p_object, coalesce(h.DayNo, 0), h.DocumentDate, h.DocumentDate, d.PriValue, d.ForValue,
           coalesce(d.Value, d.PriValue), o.Tot, 1,
           CASE WHEN d.IndexAdvert BETWEEN 1001 AND 1160 AND d.RecNoAdvert > 0 THEN d.RecNoAdvert END
      FROM unnest(p_rows, p_tots, p_kinds) WITH ORDINALITY AS o(DRecNo, Tot, Kind, Ord)
      JOIN Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.DRecNo = o.DRecNo
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingCardRows(integer, integer, integer, Clr.Typ_PricingCard[], integer[], numeric[], integer[], integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingCardRows IS
    'Writes an engine''s valuations and the hand prices taken with them to the priced stock card in one statement. Called by Clr.SP_ObjectPrice_Average, Clr.SP_ObjectPrice_FIFO and Clr.SP_CardexFromPrice.';
