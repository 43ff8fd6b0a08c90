-- Values, for one production station (a cost centre), the item's product receipts (1004, 1005) of that
-- station in one warehouse of a fiscal year up to a date: their own prices go into the costing (their
-- price rows onto the priced stock card, Clr.SP_CardexFromPrice, as the engines take prices typed by hand).
-- An item valued first in, first out gets each receipt's layer record. The item's issues and other
-- stations' receipts are left as they are: the warehouse's pricing run values
-- them. A receipt of the station still without its price stops the item, naming it, and nothing is written.
-- Receipts of automatically priced documents are valued by the item's whole run, not here. Called inside
-- Clr.SP_PriceItem (rights, warehouse flag, the item's lock and the posting hold already held); returns
-- the messages that stop the item (empty when it was valued).
CREATE OR REPLACE FUNCTION Clr.SP_ObjectPrice_Real(p_company integer, p_start varchar, p_cellar integer,
                                                   p_object integer, p_date varchar, p_station integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows integer[];
    v_msg text;
BEGIN
    SELECT array_agg(d.DRecNo ORDER BY h.DocumentDate COLLATE "C", h.DayNo, d.DRecNo),
           string_agg(CASE WHEN d.DIndexState = 2 AND coalesce(h.AutoPrice, 0) = 0
                            AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p
                                             WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo)
                           THEN Clr.Fun_PricingRowLine(p_company, d.DRecNo) END,
                      '' ORDER BY h.DocumentDate COLLATE "C", h.DayNo, h.DocumentNo)
      INTO v_rows, v_msg
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
       AND d.DIndexDocument IN (1004, 1005) AND d.RNDCostCenter = p_station AND d.DIndexState >= 2
       AND h.FiscalYear = p_start AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C";
    IF coalesce(v_msg, '') <> '' THEN
        RETURN v_msg;
    END IF;
    IF coalesce(cardinality(v_rows), 0) = 0 THEN
        RETURN '';
    END IF;
    PERFORM Clr.SP_CardexFromPrice(p_company, p_start, p_cellar, p_object, p_date,
                                   Clr.Fun_NextRanking(p_company, p_object), v_rows);
    -- An item valued first in, first out: each receipt taken in opens its layer, as the engine records it.
    IF (SELECT o.StylePrice FROM Tbl_Clr_DefineObject o WHERE o.Company = p_company AND o.RecNo = p_object) = 2 THEN
        INSERT INTO Tbl_Clr_SubCardex (Company, RecNo, RefCardex, RefGroup, PriQty, ForQty, Tot, Ratio)
        SELECT p_company, Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_SubCardex', 1), l.Cardex, l.RefDRecNo,
               l.Qty, l.ForQty, l.Tot, 1
          FROM (SELECT x.RefDRecNo, min(x.RecNo) AS Cardex, sum(x.PriValue) AS Qty,
                       sum(coalesce(x.ForValue, 0)) AS ForQty, sum(x.Tot) AS Tot
                  FROM Tbl_Clr_CardexObject x
                 WHERE x.Company = p_company AND x.RefDRecNo = ANY (v_rows) AND x.IsPrice = 1
                   AND x.RefPrice IS NOT NULL
                 GROUP BY x.RefDRecNo) l
         WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_SubCardex s
                             JOIN Tbl_Clr_CardexObject y ON y.Company = s.Company AND y.RecNo = s.RefCardex
                            WHERE s.Company = p_company AND y.RefDRecNo = l.RefDRecNo);
    END IF;
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectPrice_Real(integer, varchar, integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_ObjectPrice_Real IS
    'Takes one station''s product receipts of an item in a warehouse into the costing at their own prices. Called by Clr.SP_PriceItem.';
