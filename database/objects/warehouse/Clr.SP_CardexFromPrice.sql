-- Takes the price rows of the rows priced by hand (and openings) of an item in a warehouse, up to a date, into
-- the priced stock card: a price row without its stock-card row gets one (the row's quantities, the price
-- row's kind, its date or the document's), and one taken back earlier (IsPrice 0) enters the costing again.
-- p_rows names the rows to look at (those the engine's walk found missing a price row), or null for all the
-- item's rows in the warehouse. One statement: the rows with their headers and price rows each read by key
-- (the card's by the row, see Clr.Fun_PricingWalk), then the update and the insert. Returns the next ranking
-- of the item, what the new card rows add to each row (its amount and its first new card row), and whether
-- a row taken back earlier entered again (its layer records may then be there too).
CREATE OR REPLACE FUNCTION Clr.SP_CardexFromPrice(p_company integer, p_fiscal varchar, p_cellar integer,
                                                  p_object integer, p_date varchar, p_ranking integer,
                                                  p_rows integer[] DEFAULT NULL, OUT Ranking integer,
                                                  OUT Rows integer[], OUT Tots numeric[], OUT Cards integer[],
                                                  OUT Again boolean)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_count integer;
    v_rows integer[] := p_rows;
BEGIN
    IF v_rows IS NULL THEN
        v_rows := ARRAY(SELECT d.DRecNo FROM Tbl_Clr_DetailDocument d
                         WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
                           AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DIndexState >= 3);
    END IF;
    WITH t AS MATERIALIZED (
        SELECT b.*, row_number() OVER (ORDER BY b.DocumentDate COLLATE "C", b.DayNo, b.DRecNo, b.Priority, b.RefPrice)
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
                   AND (coalesce(h.AutoPrice, 0) = 0 OR d.DIndexDocument = 1001)
                   AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C") a) b
         WHERE b.Priced IS NULL),
    -- By key from the list of keys: a join with t was planned as a scan of the company's card (its
    -- statistics taken while it was nearly empty), read again for every item as a run fills it.
    again AS (
        UPDATE Tbl_Clr_CardexObject x
           SET IsPrice = 1, Ranking = p_ranking + (SELECT min(t.Ord) FROM t WHERE t.Existing = x.RecNo) - 1
         WHERE x.Company = p_company
           AND x.RecNo = ANY ((SELECT array_agg(t.Existing) FROM t WHERE t.Existing IS NOT NULL)::integer[])
        RETURNING x.RecNo),
    k AS (
        SELECT Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_CardexObject', count(*)::integer) AS Low
          FROM t WHERE t.Existing IS NULL HAVING count(*) > 0),
    made AS (
        INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, RefPrice, IndexDocument, IndexKind,
                                          RNCellar, RNObject, DayNo, Date, DocumentDate, PriValue, ForValue, Value,
                                          Tot, IsPrice)
        SELECT p_company, k.Low + row_number() OVER (ORDER BY t.Ord) - 1, p_ranking + t.Ord - 1, t.DRecNo,
               t.RefPrice, t.Kind, t.IndexKind, p_cellar, p_object, t.DayNo, t.Date, t.DocumentDate,
               t.PriValue, t.ForValue, t.Value, t.Tot, 1
          FROM t CROSS JOIN k WHERE t.Existing IS NULL
        RETURNING RefDRecNo, RecNo, Tot)
    SELECT (SELECT count(*)::integer FROM t), array_agg(n.RefDRecNo), array_agg(n.Tot), array_agg(n.RecNo),
           EXISTS (SELECT 1 FROM again)
      INTO v_count, Rows, Tots, Cards, Again
      FROM (SELECT m.RefDRecNo, sum(m.Tot) AS Tot, min(m.RecNo) AS RecNo FROM made m GROUP BY m.RefDRecNo) n;
    Ranking := p_ranking + v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CardexFromPrice(integer, varchar, integer, integer, varchar, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_CardexFromPrice IS
    'Takes the price rows of rows priced by hand into the priced stock card. Called by Clr.SP_PricingRows and Clr.SP_ObjectPrice_Specific.';
