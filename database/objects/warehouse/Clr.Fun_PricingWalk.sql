-- The document rows an engine walks for one item in one warehouse of a fiscal year up to a date, in
-- document order (date, day number, number, row): confirmed rows (state 2 and up) of kinds 1001-1160, each
-- with what the priced stock card already holds for it: the amount taken from its price rows (Hand) and
-- the amount and number of the engines' own valuations (Engine, Engines).
CREATE OR REPLACE FUNCTION Clr.Fun_PricingWalk(p_company integer, p_fiscal varchar, p_cellar integer,
                                               p_object integer, p_date varchar)
RETURNS TABLE (DRecNo integer, Kind integer, ByHand boolean, IndexAdvert integer, RecNoAdvert integer,
               PriValue numeric, ForValue numeric, Value numeric, State integer, DocumentDate varchar,
               DayNo integer, Hand numeric, Engine numeric, Engines integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo, d.DIndexDocument, coalesce(h.AutoPrice, 0) = 0 OR d.DIndexDocument = 1001,
           d.IndexAdvert, d.RecNoAdvert, d.PriValue, d.ForValue, coalesce(d.Value, d.PriValue), d.DIndexState,
           h.DocumentDate, coalesce(h.DayNo, 0), coalesce(c.Hand, 0), coalesce(c.Engine, 0), coalesce(c.Engines, 0)::integer
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN LATERAL (SELECT sum(x.Tot) FILTER (WHERE x.RefPrice IS NOT NULL) AS Hand,
                                sum(x.Tot) FILTER (WHERE x.RefPrice IS NULL) AS Engine,
                                count(*) FILTER (WHERE x.RefPrice IS NULL) AS Engines
                           FROM Tbl_Clr_CardexObject x
                          WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo AND x.IsPrice = 1) c ON true
     WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
       AND h.FiscalYear = p_fiscal AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DIndexState >= 2
       AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C"
     ORDER BY h.DocumentDate COLLATE "C", coalesce(h.DayNo, 0), h.DocumentNo, d.DRecNo
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingWalk(integer, varchar, integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingWalk IS
    'The document rows the pricing engines walk for an item and warehouse, with what the stock card holds for each. Called by Clr.SP_ObjectPrice_Average and Clr.SP_ObjectPrice_FIFO.';
