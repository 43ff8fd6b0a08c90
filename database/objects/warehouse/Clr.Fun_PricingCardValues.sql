-- The stock-card rows of one engine's write (Clr.SP_PricingCardRows): the hand prices its walk took into the
-- card (p_cards, keys and rankings given), then its valuations (p_rows valued, p_tots what each adds, p_kinds
-- their price kinds, p_prices the price rows they carry), keyed from p_key and ranked from p_ranking in that
-- order. One query for the write made
-- at once and for those a batch gathered (Clr.SP_PricingFlush); plain SQL, so that it is taken into the
-- caller's statement.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingCardValues(p_company integer, p_cellar integer, p_object integer,
                                                     p_cards Clr.Typ_PricingCard[], p_rows integer[],
                                                     p_tots numeric[], p_kinds integer[], p_prices integer[],
                                                     p_ranking integer, p_key integer)
RETURNS TABLE (Company integer, RecNo integer, Ranking integer, RefDRecNo integer, RefPrice integer,
               IndexDocument integer, IndexKind integer, RNCellar integer, RNObject integer, DayNo integer,
               Date varchar, DocumentDate varchar, PriValue numeric, ForValue numeric, Value numeric, Tot numeric,
               IsPrice integer, RefDRecNoBase integer)
LANGUAGE sql STABLE AS $$
    SELECT p_company, c.RecNo, c.Ranking, c.RefDRecNo, c.RefPrice, c.IndexDocument, c.IndexKind::integer, p_cellar,
           p_object, c.DayNo, c.Date::varchar, c.DocumentDate::varchar, c.PriValue, c.ForValue, c.Value, c.Tot, 1,
           NULL::integer
      FROM unnest(p_cards) c
    UNION ALL
    SELECT p_company, p_key + o.Ord::integer - 1, p_ranking + o.Ord::integer - 1, d.DRecNo, p_prices[o.Ord],
           d.DIndexDocument, o.Kind, p_cellar, p_object, coalesce(h.DayNo, 0)::integer, h.DocumentDate::varchar,
           h.DocumentDate::varchar, d.PriValue, d.ForValue, coalesce(d.Value, d.PriValue), o.Tot, 1,
           CASE WHEN d.IndexAdvert BETWEEN 1001 AND 1160 AND d.RecNoAdvert > 0 THEN d.RecNoAdvert END
      FROM unnest(p_rows, p_tots, p_kinds) WITH ORDINALITY AS o(DRecNo, Tot, Kind, Ord)
      JOIN dbo.Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.DRecNo = o.DRecNo
      JOIN dbo.Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingCardValues(integer, integer, integer, Clr.Typ_PricingCard[], integer[], numeric[], integer[], integer[], integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingCardValues IS
    'The stock-card rows of a pricing engine''s write. Called by Clr.SP_PricingCardRows and Clr.SP_PricingFlush.';
