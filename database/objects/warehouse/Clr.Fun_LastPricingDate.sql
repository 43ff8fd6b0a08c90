-- The last pricing of an item in a document's warehouse and fiscal year by the pricing run, outside the
-- document itself: its date (the next day when it lies after the document's date) and the warehouse's name,
-- as "yyyy/mm/dd انبار : name"; empty when there is none. Prices are not dated before it.
CREATE OR REPLACE FUNCTION Clr.Fun_LastPricingDate(p_company integer, p_object integer, p_head integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN coalesce((
        SELECT CASE WHEN c.Date COLLATE "C" > h.DocumentDate COLLATE "C"
                    THEN Clr.Fun_SolarNextDay(c.Date) ELSE c.Date END
               || ' انبار : ' || coalesce(w.NameCellar, '')
          FROM Tbl_Clr_HeadDocument h
          JOIN Tbl_Clr_CardexObject c ON c.Company = h.Company AND c.RNObject = p_object AND c.RNCellar = h.RNCellar
           AND c.IsPrice = 1 AND left(c.DocumentDate, 4) = left(h.FiscalYear, 4)
           -- (the run's own price rows of transfer receipts and surplus rows count as its valuations)
           AND (c.RefPrice IS NULL
                OR (c.IndexDocument IN (1007, 1012)
                    AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument r
                                  JOIN Tbl_Clr_HeadDocument rh ON rh.Company = r.Company AND rh.RecNo = r.RefRecNo
                                 WHERE r.Company = c.Company AND r.DRecNo = c.RefDRecNo AND rh.AutoPrice = 1)))
          LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = h.RNCellar
         WHERE h.Company = p_company AND h.RecNo = p_head
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                            WHERE d.Company = c.Company AND d.DRecNo = c.RefDRecNo AND d.RefRecNo = p_head)
         ORDER BY c.Date COLLATE "C" DESC LIMIT 1), '');
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_LastPricingDate(integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_LastPricingDate IS
    'The last pricing date of an item in a document''s warehouse. Called by Clr.SP_SavePrice and Clr.SP_DeletePrice.';
