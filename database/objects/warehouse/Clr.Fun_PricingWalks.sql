-- The document rows the engines walk (Clr.Fun_PricingWalk) of several items of one warehouse at once: the
-- item, and its row as the walk has it, item by item in the order given (each item once) and each item's
-- rows in document order. One statement for a pricing batch's items (Clr.SP_PriceItems reads its deferred items' walks at
-- once), every lookup by key as the one item's walk makes them.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingWalks(p_company integer, p_fiscal varchar, p_cellar integer,
                                                p_objects integer[], p_date varchar)
RETURNS TABLE (RNObject integer, Walk Clr.Typ_PricingWalk)
-- No sequential scans, as in the engines' own calls (Clr.SP_PricingItemRun): a batch's read is planned once
-- a session, on a new company's first batch while the card is empty, and a scan of the card for every row
-- made then took 1.6 s a batch of 50 items once the card filled (bench_pricing).
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp
    SET enable_seqscan = off AS $$
#variable_conflict use_column
DECLARE
    -- A standard item's issues are priced by their standard price rows (Clr.SP_ObjectPrice_Standard), by
    -- every method. (Read once: looked up in the statement, the item was read again for every row.)
    v_standard integer[] := ARRAY(SELECT o.RecNo FROM Tbl_Clr_DefineObject o
                                   WHERE o.RecNo = ANY (p_objects) AND o.Company + 0 = p_company AND o.Standard = 1);
BEGIN
    RETURN QUERY
    SELECT d.RNObject, ROW(d.DRecNo, d.DIndexDocument,
           coalesce(h.AutoPrice, 0) = 0 OR d.DIndexDocument = 1001
           OR (st.Standard AND (d.DIndexDocument IN (1004, 1005) OR d.DIndexDocument >= 1081)),
           d.IndexAdvert, d.RecNoAdvert, d.PriValue, d.ForValue, coalesce(d.Value, d.PriValue), d.DIndexState::integer,
           h.DocumentDate, coalesce(h.DayNo, 0), coalesce(c.Hand, 0), coalesce(c.Engine, 0),
           coalesce(c.Engines, 0)::integer, c.Cardex, coalesce(c.Layers, false),
           b.DRecNo, b.DRNCellar, b.PriValue, b.DocumentDate, m.Missing IS NOT NULL)::Clr.Typ_PricingWalk
      FROM unnest(p_objects) WITH ORDINALITY AS i(Item, Ord)
     CROSS JOIN LATERAL (SELECT i.Item = ANY (v_standard) AS Standard) st
      JOIN Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.RNObject = i.Item AND d.DRNCellar = p_cellar
     CROSS JOIN LATERAL (SELECT x.AutoPrice, x.DocumentDate, x.DayNo, x.DocumentNo, x.FiscalYear
                           FROM Tbl_Clr_HeadDocument x
                          WHERE x.Company = d.Company AND x.RecNo = d.RefRecNo OFFSET 0) h
      -- (the price rows of transfer receipts and surplus rows priced automatically are the engines' own)
      LEFT JOIN LATERAL (SELECT sum(x.Tot) FILTER (WHERE x.RefPrice IS NOT NULL AND NOT e.Own) AS Hand,
                                sum(x.Tot) FILTER (WHERE x.RefPrice IS NULL OR e.Own) AS Engine,
                                count(*) FILTER (WHERE x.RefPrice IS NULL OR e.Own) AS Engines,
                                min(x.RecNo) AS Cardex,
                                bool_or(EXISTS (SELECT 1 FROM Tbl_Clr_SubCardex s
                                                 WHERE s.RefCardex = x.RecNo AND s.Company + 0 = x.Company)) AS Layers
                           FROM Tbl_Clr_CardexObject x
                          CROSS JOIN (SELECT d.DIndexDocument IN (1007, 1012) AND coalesce(h.AutoPrice, 0) = 1 AS Own) e
                          WHERE x.RefDRecNo = d.DRecNo AND x.Company + 0 = d.Company AND x.IsPrice + 0 = 1) c ON true
      LEFT JOIN LATERAL (SELECT y.DRecNo, y.DRNCellar, y.PriValue, z.DocumentDate
                           FROM Tbl_Clr_DetailDocument y
                           JOIN Tbl_Clr_HeadDocument z ON z.Company = y.Company AND z.RecNo = y.RefRecNo
                          WHERE d.IndexAdvert BETWEEN 1001 AND 1160 AND d.RecNoAdvert > 0
                            AND y.Company = d.Company AND y.DRecNo = d.RecNoAdvert
                            AND (y.RNObject = d.RNObject OR (d.IndexAdvert IN (1127, 1129) AND d.DIndexDocument <= 1080))
                         OFFSET 0) b ON true
      LEFT JOIN LATERAL (SELECT true AS Missing FROM Tbl_Clr_DetailPrice p
                          WHERE (coalesce(h.AutoPrice, 0) = 0 OR d.DIndexDocument = 1001
                                 OR (st.Standard AND (d.DIndexDocument IN (1004, 1005) OR d.DIndexDocument >= 1081)))
                            AND d.DIndexState >= 3
                            AND p.Company = d.Company AND p.RefRecNo = d.DRecNo
                            AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                             WHERE x.RefDRecNo = d.DRecNo AND x.Company + 0 = d.Company
                                               AND x.RefPrice = p.RecNo AND x.IsPrice + 0 = 1)
                          LIMIT 1) m ON true
     WHERE h.FiscalYear = p_fiscal AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DIndexState >= 2
       AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C"
     ORDER BY i.Ord, h.DocumentDate COLLATE "C", coalesce(h.DayNo, 0), h.DocumentNo, d.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingWalks(integer, varchar, integer, integer[], varchar) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingWalks IS
    'The document rows the pricing engines walk for several items of a warehouse at once. Called by Clr.Fun_PricingWalk and Clr.SP_PriceItems.';
