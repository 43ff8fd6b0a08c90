-- Takes the price rows of the rows priced by hand (and openings) of an item in a warehouse, up to a date, into
-- the priced stock card: a price row without its stock-card row gets one (the row's quantities, the price
-- row's kind, its date or the document's), and one taken back earlier (IsPrice 0) enters the costing again.
-- Returns the next ranking of the item.
CREATE OR REPLACE FUNCTION Clr.SP_CardexFromPrice(p_company integer, p_fiscal varchar, p_cellar integer,
                                                  p_object integer, p_date varchar, p_ranking integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
    v_key integer;
BEGIN
    IF to_regclass('pg_temp.tmp_clr_fromprice') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_FromPrice (RefPrice integer, DRecNo integer, Kind integer,
            IndexKind smallint, Date varchar(10), DocumentDate varchar(10), DayNo integer, PriValue numeric,
            ForValue numeric, Value numeric, Tot numeric, Existing integer, Ord bigint) ON COMMIT DROP;
    END IF;
    TRUNCATE Tmp_Clr_FromPrice;
    -- Only a row's first price row carries its quantities: the others add to its value.
    INSERT INTO Tmp_Clr_FromPrice
    SELECT a.RefPrice, a.DRecNo, a.Kind, a.IndexKind, a.Date, a.DocumentDate, a.DayNo,
           CASE WHEN a.First THEN a.PriValue ELSE 0 END, CASE WHEN a.First THEN a.ForValue ELSE 0 END,
           CASE WHEN a.First THEN a.Value ELSE 0 END, a.Tot,
           (SELECT x.RecNo FROM Tbl_Clr_CardexObject x
             WHERE x.Company = p_company AND x.RefDRecNo = a.DRecNo AND x.RefPrice = a.RefPrice LIMIT 1),
           row_number() OVER (ORDER BY a.DocumentDate COLLATE "C", a.DayNo, a.DRecNo, a.Priority, a.RefPrice)
      FROM (SELECT p.RecNo AS RefPrice, d.DRecNo, d.DIndexDocument AS Kind, coalesce(p.IndexKind, 1) AS IndexKind,
                   coalesce(nullif(p.Date, ''), h.DocumentDate) AS Date, h.DocumentDate, coalesce(h.DayNo, 0) AS DayNo,
                   d.PriValue, d.ForValue, coalesce(d.Value, d.PriValue) AS Value, coalesce(p.Tot, 0) AS Tot,
                   p.Priority,
                   row_number() OVER (PARTITION BY d.DRecNo ORDER BY p.Priority, p.RecNo) = 1 AS First
              FROM Tbl_Clr_DetailDocument d
              JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
              JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
             WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
               AND h.FiscalYear = p_fiscal AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DIndexState >= 3
               AND (coalesce(h.AutoPrice, 0) = 0 OR d.DIndexDocument = 1001)
               AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C") a
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                        WHERE x.Company = p_company AND x.RefDRecNo = a.DRecNo AND x.RefPrice = a.RefPrice
                          AND x.IsPrice = 1);
    UPDATE Tbl_Clr_CardexObject x SET IsPrice = 1, Ranking = p_ranking + t.Ord - 1
      FROM Tmp_Clr_FromPrice t
     WHERE x.Company = p_company AND x.RecNo = t.Existing;
    SELECT count(*) INTO v_count FROM Tmp_Clr_FromPrice t WHERE t.Existing IS NULL;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_CardexObject', v_count);
        INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, RefPrice, IndexDocument, IndexKind,
                                          RNCellar, RNObject, DayNo, Date, DocumentDate, PriValue, ForValue, Value,
                                          Tot, IsPrice)
        SELECT p_company, v_key + row_number() OVER (ORDER BY t.Ord) - 1, p_ranking + t.Ord - 1, t.DRecNo,
               t.RefPrice, t.Kind, t.IndexKind, p_cellar, p_object, t.DayNo, t.Date, t.DocumentDate,
               t.PriValue, t.ForValue, t.Value, t.Tot, 1
          FROM Tmp_Clr_FromPrice t WHERE t.Existing IS NULL;
    END IF;
    RETURN p_ranking + (SELECT count(*) FROM Tmp_Clr_FromPrice)::integer;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CardexFromPrice(integer, varchar, integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_CardexFromPrice IS
    'Takes the price rows of rows priced by hand into the priced stock card. Called by Clr.SP_ObjectPrice_Average and Clr.SP_ObjectPrice_FIFO.';
