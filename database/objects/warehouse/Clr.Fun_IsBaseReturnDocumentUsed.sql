-- Whether giving back p_qty (main unit) of a base row's item from its warehouse on p_date would leave the
-- item's balance there below zero at that date or any later one of the fiscal year: '0' when it would not,
-- '1' when it would. The balance is the year's receipts less its issues of every kind and state, the rows of
-- the document being edited (p_recno) not counted, walked by date. The session's company.
CREATE OR REPLACE FUNCTION Clr.Fun_IsBaseReturnDocumentUsed(p_drecno integer, p_date text, p_qty numeric,
                                                           p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_cellar integer;
    v_object integer;
    v_year text;
    v_lowest numeric;
BEGIN
    SELECT d.DRNCellar, d.RNObject INTO v_cellar, v_object FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_actor.Company AND d.DRecNo = p_drecno;
    IF NOT FOUND OR coalesce(p_qty, 0) <= 0 THEN
        RETURN '0';
    END IF;
    SELECT y.StartFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_actor.Company
       AND y.StartFiscalYear::text COLLATE "C" <= p_date AND y.EndFiscalYear::text COLLATE "C" >= p_date
     ORDER BY y.StartFiscalYear DESC LIMIT 1;
    -- The balance at the end of the return's date and of every later date with a movement.
    WITH m AS (
        SELECT h.DocumentDate::text COLLATE "C" AS Day,
               sum(CASE WHEN d.DIndexDocument BETWEEN 1001 AND 1080 THEN coalesce(d.PriValue, 0)
                        WHEN d.DIndexDocument BETWEEN 1081 AND 1160 THEN -coalesce(d.PriValue, 0) ELSE 0 END) AS Qty
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = v_actor.Company AND d.DRNCellar = v_cellar AND d.RNObject = v_object
           AND h.FiscalYear = v_year AND h.RecNo IS DISTINCT FROM p_recno
         GROUP BY 1),
    b AS (SELECT m.Day, sum(m.Qty) OVER (ORDER BY m.Day) AS Balance FROM m)
    SELECT min(x.Balance) INTO v_lowest
      FROM (SELECT coalesce((SELECT sum(m.Qty) FROM m WHERE m.Day <= p_date COLLATE "C"), 0) AS Balance
            UNION ALL
            SELECT b.Balance FROM b WHERE b.Day > p_date COLLATE "C") x;
    RETURN CASE WHEN v_lowest - p_qty < 0 THEN '1' ELSE '0' END;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_IsBaseReturnDocumentUsed(integer, text, numeric, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_IsBaseReturnDocumentUsed(integer, text, numeric, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_IsBaseReturnDocumentUsed IS
    'Whether returning a quantity of a base row''s item on a date leaves its warehouse balance below zero then or later in the year. Called by the warehouse document window when it copies a base row into a return.';
