-- Values, by specific identification, the automatically priced rows of one item in one warehouse of a fiscal
-- year up to a date. Each row takes the unit value of the row it is identified with: its receipt
-- (RecNoReceipt) when its document has no base of kinds 1001-1160, else its base row (RecNoAdvert: a return
-- made from an issue takes the issue's value). The source is of the same item; its unit value is what the
-- card holds for it over its quantity in the main unit, or in the second unit when the row is entered in
-- another unit; the row's value is that times its own quantity, to the rial, an actual valuation whatever
-- the run's kind, with the source as its base; a receipt made from a conversion's or waste issue (of any item,
-- valued first by its item's method) takes its share of the issue's whole value (Clr.Fun_PricingBaseShare).
-- A row whose source has no value yet is left for a later run.
-- A row valued already gets a correction (kind 3) of the difference when its source's value has changed
-- since (a correction price row of the receipt, a receipt priced again), so a correction reaches each row
-- once, a take-back and a new run give the same figures, and a second run writes nothing. The hand prices
-- of this warehouse and of the sources' warehouses enter the card first, a standard item's issues with their
-- standard prices (Clr.SP_ObjectPrice_Standard). Transfer receipts and surplus rows
-- get price rows of their valuations (Clr.SP_PricingPriceRows). Never stops the item: returns ''.
-- Rows depend on each other only through returns, so the item is valued in one statement a link.
DROP FUNCTION IF EXISTS Clr.SP_ObjectPrice_Specific(integer, integer, varchar, integer, integer, varchar);
DROP FUNCTION IF EXISTS Clr.SP_ObjectPrice_Specific(integer, integer, varchar, integer, integer, varchar, integer);
-- (p_kind: the run's price kind, for the issues of other items valued on the way)
CREATE FUNCTION Clr.SP_ObjectPrice_Specific(p_company integer, p_user integer, p_start varchar, p_cellar integer,
                                            p_object integer, p_date varchar, p_kind integer DEFAULT 2)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_cellar integer;
    v_row integer[];              -- the automatically priced rows, their quantity, unit and source
    v_value numeric[];
    v_unit integer[];
    v_source integer[];
    v_rows integer[];
    v_tots numeric[];
    v_all_rows integer[] := '{}';
    v_all_tots numeric[] := '{}';
    v_msg text;
    v_shared integer[];           -- the conversions' and waste issues' receipts, which share their issue's value
    v_base integer;
BEGIN
    -- A standard item's issues first get their standard price rows, which enter the card as hand prices.
    v_msg := Clr.SP_ObjectPrice_Standard(p_company, p_user, p_start, p_cellar, p_object, p_date, p_kind);
    IF v_msg <> '' THEN
        RETURN v_msg;
    END IF;
    SELECT array_agg(w.DRecNo ORDER BY w.Ord), array_agg(w.Value ORDER BY w.Ord),
           array_agg(d.RNScruple ORDER BY w.Ord),
           array_agg(CASE WHEN coalesce(h.IndexBase, 0) NOT BETWEEN 1001 AND 1160 THEN d.RecNoReceipt
                          ELSE d.RecNoAdvert END ORDER BY w.Ord),
           array_agg(w.DRecNo ORDER BY w.Ord) FILTER (WHERE w.BaseRow IS NOT NULL AND w.Kind <= 1080
                                                        AND w.IndexAdvert IN (1127, 1129))
      INTO v_row, v_value, v_unit, v_source, v_shared
      FROM (SELECT x.*, row_number() OVER () AS Ord
              FROM Clr.Fun_PricingWalk(p_company, p_start, p_cellar, p_object, p_date) x) w
      JOIN Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.DRecNo = w.DRecNo
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE NOT w.ByHand;
    IF v_row IS NULL THEN
        PERFORM Clr.SP_CardexFromPrice(p_company, p_start, p_cellar, p_object, p_date,
                                       Clr.Fun_NextRanking(p_company, p_object));
        RETURN '';
    END IF;

    -- The sources' warehouses take their values from their price rows here too: that is pricing them.
    SELECT Clr.Fun_PricingCellarRefusal(array_agg(DISTINCT s.DRNCellar), 'Pricing') INTO v_msg
      FROM Tbl_Clr_DetailDocument s
     WHERE s.Company = p_company AND s.DRecNo = ANY (v_source) AND s.RNObject = p_object AND s.DRNCellar <> p_cellar;
    IF v_msg IS NOT NULL THEN
        RETURN E'\r\n' || v_msg;
    END IF;
    PERFORM Clr.SP_CardexFromPrice(p_company, p_start, p_cellar, p_object, p_date,
                                   Clr.Fun_NextRanking(p_company, p_object));
    FOR v_cellar IN SELECT DISTINCT s.DRNCellar FROM Tbl_Clr_DetailDocument s
                     WHERE s.Company = p_company AND s.DRecNo = ANY (v_source) AND s.RNObject = p_object
                       AND s.DRNCellar <> p_cellar LOOP
        PERFORM Clr.SP_CardexFromPrice(p_company, p_start, v_cellar, p_object, p_date,
                                       Clr.Fun_NextRanking(p_company, p_object));
    END LOOP;

    -- The issues of other items that receipts were made from are valued first, by their items' methods.
    FOR v_base IN SELECT DISTINCT s.DRecNo FROM Tbl_Clr_DetailDocument s
                   WHERE s.Company = p_company AND s.DRecNo = ANY (v_source) AND s.RNObject <> p_object LOOP
        SELECT b.Messages INTO v_msg
          FROM Clr.SP_PricingBase(p_company, p_user, p_start,
                                  (SELECT f.EndFiscalYear FROM Tbl_Main_DefineFiscalYear f
                                    WHERE f.Company = p_company AND f.StartFiscalYear = p_start), v_base, p_kind,
                                  p_object, p_cellar, '{}',
                                  (SELECT t.DRecNo FROM unnest(v_row, v_source) AS t(DRecNo, Source)
                                    WHERE t.Source = v_base LIMIT 1)) b;
        IF v_msg <> '' THEN
            RETURN v_msg;
        END IF;
    END LOOP;

    -- A row made from another row of the item (a return from an issue) waits for it: one more pass when a
    -- row just valued is the source of another.
    LOOP
        WITH v AS (
            SELECT t.DRecNo, t.Ord, s.DRecNo AS Source, e.Old, e.Rows,
                   CASE WHEN t.DRecNo = ANY (v_shared) THEN Clr.Fun_PricingBaseShare(p_company, s.DRecNo, t.DRecNo, a.Amount)
                        ELSE round(t.Value * CASE WHEN t.Unit IS NULL OR t.Unit = o.RNScruple THEN a.Amount / nullif(s.PriValue, 0)
                                                  ELSE a.Amount / nullif(s.ForValue, 0) END, 0) END AS Tot
              FROM unnest(v_row, v_value, v_unit, v_source) WITH ORDINALITY AS t(DRecNo, Value, Unit, Source, Ord)
              JOIN Tbl_Clr_DetailDocument s ON s.Company = p_company AND s.DRecNo = t.Source
               AND (s.RNObject = p_object OR t.DRecNo = ANY (v_shared))
              LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = p_object
             CROSS JOIN LATERAL (SELECT sum(x.Tot) AS Amount FROM Tbl_Clr_CardexObject x
                                  WHERE x.Company = p_company AND x.RefDRecNo = s.DRecNo AND x.IsPrice = 1) a
             CROSS JOIN LATERAL (SELECT coalesce(sum(x.Tot), 0) AS Old, count(*) AS Rows FROM Tbl_Clr_CardexObject x
                                  WHERE x.Company = p_company AND x.RefDRecNo = t.DRecNo AND x.IsPrice = 1
                                    AND (x.RefPrice IS NULL OR x.IndexDocument IN (1007, 1012))) e),
        n AS (
            SELECT v.*, row_number() OVER (ORDER BY v.Ord) AS Place FROM v
             WHERE v.Tot > 0 AND (v.Rows = 0 OR abs(v.Tot - v.Old) > 0.9)),
        b AS (
            SELECT Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_CardexObject', count(*)::integer) AS Low,
                   Clr.Fun_NextRanking(p_company, p_object) AS Ranking
              FROM n HAVING count(*) > 0),
        made AS (
            INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, IndexDocument, IndexKind, RNCellar,
                                              RNObject, DayNo, Date, DocumentDate, PriValue, ForValue, Value, Tot,
                                              IsPrice, RefDRecNoBase, RefPrice)
            SELECT p_company, b.Low + n.Place - 1, b.Ranking + n.Place - 1, d.DRecNo, d.DIndexDocument,
                   CASE WHEN n.Rows = 0 THEN 2 ELSE 3 END, p_cellar, p_object, coalesce(h.DayNo, 0), h.DocumentDate,
                   h.DocumentDate, d.PriValue, d.ForValue, coalesce(d.Value, d.PriValue), n.Tot - n.Old, 1, n.Source,
                   CASE WHEN d.DIndexDocument IN (1007, 1012) THEN (Clr.SP_PricingPriceRows(
                       p_company, ARRAY[d.DRecNo], ARRAY[n.Tot - n.Old], ARRAY[CASE WHEN n.Rows = 0 THEN 2 ELSE 3 END]))[1] END
              FROM n CROSS JOIN b
              JOIN Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.DRecNo = n.DRecNo
              JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
            RETURNING RefDRecNo, Tot)
        SELECT array_agg(made.RefDRecNo), array_agg(made.Tot) INTO v_rows, v_tots FROM made;
        v_all_rows := v_all_rows || coalesce(v_rows, '{}');
        v_all_tots := v_all_tots || coalesce(v_tots, '{}');
        EXIT WHEN v_rows IS NULL OR NOT (v_rows && v_source);
    END LOOP;
    PERFORM Clr.SP_SetIndexState(p_company, p_user, p_start, v_all_rows, v_all_tots);
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectPrice_Specific(integer, integer, varchar, integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_ObjectPrice_Specific IS
    'Values the automatically priced rows of an item in a warehouse by specific identification. Called by Clr.SP_PriceItem.';
