-- The document rows an engine walks for one item in one warehouse of a fiscal year up to a date, in
-- document order (date, day number, number, row): confirmed rows (state 2 and up) of kinds 1001-1160, each
-- with what the priced stock card already holds for it: the amount taken from its price rows (Hand), the
-- amount and number of the engines' own valuations (Engine, Engines), its first priced card row (Cardex) and
-- whether that row has layer records (Layers); the base row a row was made from (a return, a transfer's
-- receipt) when it is of the same item, or a conversion's or waste issue of any item; and whether a price row of a row priced by hand is not on the card
-- yet (Missing: Clr.SP_CardexFromPrice takes it there); a standard item's issues count as priced by hand.
-- One statement for the item: headers, card rows, price rows and base rows are each read by key (the
-- planner would otherwise scan every header of the company per
-- item), its plan kept for the session (a SQL function would plan it again on every call). The card's lookups
-- name the company as "Company + 0" and the priced flag as "IsPrice + 0", so that only the indexes on the
-- row's key fit them (patch 1202): under the pricing's ban on scans, the partial index of priced rows was
-- otherwise read whole for every lookup, in a plan made while the card was empty.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingWalk(p_company integer, p_fiscal varchar, p_cellar integer,
                                               p_object integer, p_date varchar)
RETURNS SETOF Clr.Typ_PricingWalk
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    -- A standard item's issues are priced by their standard price rows (Clr.SP_ObjectPrice_Standard), by
    -- every method.
    v_standard boolean := coalesce((SELECT o.Standard = 1 FROM Tbl_Clr_DefineObject o
                                     WHERE o.Company = p_company AND o.RecNo = p_object), false);
BEGIN
    RETURN QUERY
    SELECT d.DRecNo, d.DIndexDocument,
           coalesce(h.AutoPrice, 0) = 0 OR d.DIndexDocument = 1001
           OR (v_standard AND (d.DIndexDocument IN (1004, 1005) OR d.DIndexDocument >= 1081)),
           d.IndexAdvert, d.RecNoAdvert, d.PriValue, d.ForValue, coalesce(d.Value, d.PriValue), d.DIndexState::integer,
           h.DocumentDate, coalesce(h.DayNo, 0), coalesce(c.Hand, 0), coalesce(c.Engine, 0),
           coalesce(c.Engines, 0)::integer, c.Cardex, coalesce(c.Layers, false),
           b.DRecNo, b.DRNCellar, b.PriValue, b.DocumentDate, m.Missing IS NOT NULL
      FROM Tbl_Clr_DetailDocument d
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
                                 OR (v_standard AND (d.DIndexDocument IN (1004, 1005) OR d.DIndexDocument >= 1081)))
                            AND d.DIndexState >= 3
                            AND p.Company = d.Company AND p.RefRecNo = d.DRecNo
                            AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                             WHERE x.RefDRecNo = d.DRecNo AND x.Company + 0 = d.Company
                                               AND x.RefPrice = p.RecNo AND x.IsPrice + 0 = 1)
                          LIMIT 1) m ON true
     WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
       AND h.FiscalYear = p_fiscal AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DIndexState >= 2
       AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C"
     ORDER BY h.DocumentDate COLLATE "C", coalesce(h.DayNo, 0), h.DocumentNo, d.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingWalk(integer, varchar, integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingWalk IS
    'The document rows the pricing engines walk for an item and warehouse, with what the stock card holds for each and their base rows. Called by Clr.SP_PricingRows, Clr.SP_ObjectPrice_Specific, Clr.Fun_PricingStop and Clr.SP_RoundPrice.';
