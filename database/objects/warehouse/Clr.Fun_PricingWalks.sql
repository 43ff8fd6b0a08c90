-- The document rows the engines walk (Clr.Fun_PricingWalk) of several items of one warehouse at once: the
-- item, and its row as the walk has it, item by item in the order given (each item once) and each item's
-- rows in document order. One statement for a pricing batch's items (Clr.SP_PriceItems reads its deferred items' walks at
-- once), every lookup by key as the one item's walk makes them; a standard item's issues count as priced
-- by hand, as there.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingWalks(p_company integer, p_fiscal varchar, p_cellar integer,
                                                p_objects integer[], p_date varchar)
RETURNS TABLE (RNObject integer, Walk Clr.Typ_PricingWalk)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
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
     CROSS JOIN LATERAL (SELECT coalesce((SELECT o.Standard = 1 FROM Tbl_Clr_DefineObject o
                                           WHERE o.Company = p_company AND o.RecNo = i.Item), false) AS Standard) st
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
