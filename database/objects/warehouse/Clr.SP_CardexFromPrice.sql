-- Takes the price rows of the rows priced by hand (and openings) of an item in a warehouse, up to a date, into
-- the priced stock card: a price row without its stock-card row gets one (the row's quantities, the price
-- row's kind, its date or the document's), and one taken back earlier (IsPrice 0) enters the costing again.
-- p_rows names the rows to look at (those the engine's walk found missing a price row), or null for all the
-- item's rows in the warehouse. The rows with their headers and price rows are each read by key (the card's
-- by the row, see Clr.Fun_PricingWalk). Returns the next ranking of the item, what the new card rows add to
-- each row (its amount and its first new card row), and whether a row taken back earlier entered again (its
-- layer records may then be there too). With p_defer, when no row enters again, nothing is written: the new
-- card rows, keys taken, are returned (Pending) for the engine to write with its own (Clr.SP_PricingCardRows).
CREATE OR REPLACE FUNCTION Clr.SP_CardexFromPrice(p_company integer, p_fiscal varchar, p_cellar integer,
                                                  p_object integer, p_date varchar, p_ranking integer,
                                                  p_rows integer[] DEFAULT NULL, p_defer boolean DEFAULT false,
                                                  OUT Ranking integer, OUT Rows integer[], OUT Tots numeric[],
                                                  OUT Cards integer[], OUT Again boolean,
                                                  OUT Pending Clr.Typ_PricingCard[])
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_rows integer[] := p_rows;
    v_cards Clr.Typ_PricingCard[];
    v_low integer;
    v_batch boolean;
    -- A standard item's issues are priced by their standard price rows (Clr.SP_ObjectPrice_Standard), by
    -- every method.
    v_standard boolean := coalesce((SELECT o.Standard = 1 FROM Tbl_Clr_DefineObject o
                                     WHERE o.RecNo = p_object AND o.Company + 0 = p_company), false);
BEGIN
    IF v_rows IS NULL THEN
        v_rows := ARRAY(SELECT d.DRecNo FROM Tbl_Clr_DetailDocument d
                         WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
                           AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DIndexState >= 3);
    END IF;
    v_cards := ARRAY(
        SELECT ROW(NULL, (p_ranking + b.Ord - 1)::integer, b.DRecNo, b.RefPrice, b.Kind, b.IndexKind::smallint, b.Date::varchar,
                   b.DocumentDate::varchar, b.DayNo, b.PriValue, b.ForValue, b.Value, b.Tot, b.Existing)::Clr.Typ_PricingCard
          FROM (
        SELECT a.*, row_number() OVER (ORDER BY a.DocumentDate COLLATE "C", a.DayNo, a.DRecNo, a.Priority, a.RefPrice)
                    AS Ord
          FROM (
        -- Only a row's first price row carries its quantities: the others add to its value.
        SELECT a.RefPrice, a.Priority, a.DRecNo, a.Kind, a.IndexKind, a.Date, a.DocumentDate, a.DayNo,
               CASE WHEN a.First THEN a.PriValue ELSE 0 END AS PriValue,
               CASE WHEN a.First THEN a.ForValue ELSE 0 END AS ForValue,
               CASE WHEN a.First THEN a.Value ELSE 0 END AS Value, a.Tot,
               (SELECT x.RecNo FROM Tbl_Clr_CardexObject x
                 WHERE x.RefDRecNo = a.DRecNo AND x.Company + 0 = p_company AND x.RefPrice = a.RefPrice
                 LIMIT 1) AS Existing,
               (SELECT x.RecNo FROM Tbl_Clr_CardexObject x
                 WHERE x.RefDRecNo = a.DRecNo AND x.Company + 0 = p_company AND x.RefPrice = a.RefPrice
                   AND x.IsPrice + 0 = 1 LIMIT 1) AS Priced
          FROM (SELECT p.RecNo AS RefPrice, d.DRecNo, d.DIndexDocument AS Kind, coalesce(p.IndexKind, 1) AS IndexKind,
                       coalesce(nullif(p.Date, ''), h.DocumentDate) AS Date, h.DocumentDate,
                       coalesce(h.DayNo, 0) AS DayNo, d.PriValue, d.ForValue, coalesce(d.Value, d.PriValue) AS Value,
                       coalesce(p.Tot, 0) AS Tot, p.Priority,
                       row_number() OVER (PARTITION BY d.DRecNo ORDER BY p.Priority, p.RecNo) = 1 AS First
                  FROM Tbl_Clr_DetailDocument d
                 CROSS JOIN LATERAL (SELECT x.AutoPrice, x.DocumentDate, x.DayNo, x.FiscalYear
                                       FROM Tbl_Clr_HeadDocument x
                                      WHERE x.Company = d.Company AND x.RecNo = d.RefRecNo OFFSET 0) h
                 CROSS JOIN LATERAL (SELECT x.RecNo, x.IndexKind, x.Date, x.Tot, x.Priority
                                       FROM Tbl_Clr_DetailPrice x
                                      WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo OFFSET 0) p
                 WHERE d.Company = p_company AND d.DRecNo = ANY (v_rows) AND d.RNObject = p_object
                   AND d.DRNCellar = p_cellar AND h.FiscalYear = p_fiscal AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DIndexState >= 3
                   AND (coalesce(h.AutoPrice, 0) = 0 OR d.DIndexDocument = 1001
                        OR (v_standard AND (d.DIndexDocument IN (1004, 1005) OR d.DIndexDocument >= 1081)))
                   AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C") a) a
         WHERE a.Priced IS NULL) b
         ORDER BY b.Ord);
    Ranking := p_ranking + cardinality(v_cards);
    Again := EXISTS (SELECT 1 FROM unnest(v_cards) c WHERE c.Existing IS NOT NULL);
    -- By key from the list of keys: a join was planned as a scan of the company's card (its statistics
    -- taken while it was nearly empty), read again for every item as a run fills it.
    IF Again THEN
        UPDATE Tbl_Clr_CardexObject x
           SET IsPrice = 1, Ranking = (SELECT min(c.Ranking) FROM unnest(v_cards) c WHERE c.Existing = x.RecNo)
         WHERE x.Company = p_company
           AND x.RecNo = ANY (ARRAY(SELECT c.Existing FROM unnest(v_cards) c WHERE c.Existing IS NOT NULL));
        v_cards := ARRAY(SELECT c FROM unnest(v_cards) c WHERE c.Existing IS NULL);
    END IF;
    IF cardinality(v_cards) > 0 THEN
        v_low := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_CardexObject', cardinality(v_cards));
        v_cards := ARRAY(SELECT ROW((v_low + c.Ord - 1)::integer, c.Ranking, c.RefDRecNo, c.RefPrice, c.IndexDocument,
                                    c.IndexKind, c.Date, c.DocumentDate, c.DayNo, c.PriValue, c.ForValue, c.Value,
                                    c.Tot, NULL)::Clr.Typ_PricingCard
                           FROM unnest(v_cards) WITH ORDINALITY
                                AS c(RecNo, Ranking, RefDRecNo, RefPrice, IndexDocument, IndexKind, Date, DocumentDate,
                                     DayNo, PriValue, ForValue, Value, Tot, Existing, Ord)
                          ORDER BY c.Ord);
        SELECT array_agg(n.RefDRecNo), array_agg(n.Tot), array_agg(n.RecNo) INTO Rows, Tots, Cards
          FROM (SELECT c.RefDRecNo, sum(c.Tot) AS Tot, min(c.RecNo) AS RecNo FROM unnest(v_cards) c
                 GROUP BY c.RefDRecNo) n;
    END IF;
    IF p_defer AND NOT Again THEN
        Pending := v_cards;
    ELSE
        -- On the card at once, a batch's item too: the engine walks the item again from the card.
        v_batch := Clr.Fun_PricingDeferred();
        IF v_batch THEN
            PERFORM Clr.SP_PricingDefer(false);
        END IF;
        PERFORM Clr.SP_PricingCardRows(p_company, p_cellar, p_object, v_cards);
        IF v_batch THEN
            PERFORM Clr.SP_PricingDefer(true);
        END IF;
        Pending := '{}';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CardexFromPrice(integer, varchar, integer, integer, varchar, integer, integer[], boolean) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_CardexFromPrice IS
    'Takes the price rows of rows priced by hand into the priced stock card. Called by Clr.SP_PricingRows and Clr.SP_ObjectPrice_Specific.';
