-- The money view of an item's stock card: one row per priced stock-card row of the period (pricing dates),
-- in the warehouses the user may see priced (one when p_cellar is given), with the receipt or issue figures
-- on their side (receipts 1001-1080) and the running balance after each row, brought forward from the
-- item's priced rows of the same fiscal year before the period (in those warehouses only). Value
-- corrections (price kind 3) carry amounts, no quantities. Needs right 1273; company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_CardexPrice(integer, integer, varchar, varchar, boolean, boolean, integer);
CREATE FUNCTION Clr.Fun_CardexPrice(p_object integer, p_cellar integer, p_start varchar, p_end varchar,
                                    p_opening boolean DEFAULT true, p_closing boolean DEFAULT true,
                                    p_company integer DEFAULT NULL)
RETURNS TABLE (AutoNumber bigint, RecNo integer, DRecNo integer, RefCardex integer, FiscalYear varchar,
               CodeCellar varchar, NameCellar varchar, IndexDocument integer, NameKind varchar,
               DocumentNo integer, DocumentDate varchar, DayNo integer, "Row" integer, PriceDate varchar,
               PriceKind varchar, IndexStatus integer, Ranking integer, AdvertNo integer,
               ImportPriValue numeric, ImportPriRate numeric, ImportPriTot numeric,
               ExportPriValue numeric, ExportPriRate numeric, ExportPriTot numeric,
               StockPri numeric, StockPriRate numeric, StockPriTot numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp
    -- The balance is sorted in memory, and a plan this size is not worth compiling.
    SET work_mem = '64MB' SET jit = off AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, 1273, p_company);
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', v_ctx.Company) c
                                  WHERE p_cellar IS NULL OR p_cellar = 0 OR c.RecNo = p_cellar);
    v_left integer[] := ARRAY[1167, 1168] || CASE WHEN p_opening THEN '{}'::integer[] ELSE '{1001}' END
                        || CASE WHEN p_closing THEN '{}'::integer[] ELSE '{1160}' END;
    -- The kinds' names (1001 to 1160) once, not once a row.
    v_kinds varchar[] := ARRAY(SELECT coalesce((SELECT k.NameKind FROM Tbl_Clr_SetupDocuments k
                                                 WHERE k.Company = v_ctx.Company AND k.IndexKind = g LIMIT 1),
                                                Clr.Fun_DefaultKindName(g))
                                 FROM generate_series(1001, 1160) g ORDER BY g);
BEGIN
    RETURN QUERY
    WITH o AS (
        SELECT coalesce(sum(Clr.Fun_CardexDirection(c.IndexDocument)
                            * CASE WHEN c.IndexKind = 3 THEN 0 ELSE c.PriValue END), 0) AS Qty,
               coalesce(sum(Clr.Fun_CardexDirection(c.IndexDocument) * c.Tot), 0) AS Tot
          FROM Tbl_Clr_CardexObject c
         WHERE c.Company = v_ctx.Company AND c.RNObject = p_object AND c.RNCellar = ANY (v_cellars)
           AND c.Date >= v_ctx.YearStart AND c.Date < p_start AND c.IndexDocument <> ALL (v_left)
           AND c.IndexDocument <= 1160 AND (c.Tot <> 0 OR c.IsPrice = 1)),
    -- The card's rows (read by the item's index) with their document rows (the item's, read by its index)
    -- and headers, the balance running over them in date order (dates compared as the fixed-width texts
    -- they are), the rows given in that order; a card row whose document row is gone counts in the balance
    -- and is not shown.
    b AS (
        SELECT c.RecNo AS Card, c.RefDRecNo, c.RNCellar, c.IndexDocument, c.DocumentDate, c.DayNo, c.Date,
               c.IndexKind, c.Ranking, c.AdvertNo, c.Tot, CASE WHEN c.IndexKind = 3 THEN 0 ELSE c.PriValue END AS Qty,
               CASE WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END AS Sign,
               d.RefRecNo, d.Row, h.FiscalYear, h.DocumentNo, x.CodeCellar, x.NameCellar,
               row_number() OVER w AS Seq,
               (SELECT o.Qty FROM o) + sum(CASE WHEN c.IndexKind = 3 THEN 0
                                                WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN c.PriValue
                                                ELSE -c.PriValue END) OVER w AS BQty,
               (SELECT o.Tot FROM o) + sum(CASE WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN c.Tot ELSE -c.Tot END)
                   OVER w AS BTot
          FROM Tbl_Clr_CardexObject c
          LEFT JOIN (SELECT d.DRecNo, d.RefRecNo, d.Row FROM Tbl_Clr_DetailDocument d
                      WHERE d.Company = v_ctx.Company AND d.RNObject = p_object) d ON d.DRecNo = c.RefDRecNo
          LEFT JOIN Tbl_Clr_HeadDocument h ON h.Company = v_ctx.Company AND h.RecNo = d.RefRecNo
          LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = v_ctx.Company AND x.RecNo = c.RNCellar
         WHERE c.Company = v_ctx.Company AND c.RNObject = p_object AND c.RNCellar = ANY (v_cellars)
           AND c.Date BETWEEN p_start AND p_end AND c.IndexDocument <> ALL (v_left)
           AND c.IndexDocument <= 1160
        WINDOW w AS (ORDER BY c.DocumentDate COLLATE "C", c.DayNo, c.IndexKind, c.RefDRecNo, c.RecNo))
    SELECT b.Seq, b.RefRecNo, b.RefDRecNo, b.Card, b.FiscalYear::varchar,
           b.CodeCellar::varchar, b.NameCellar::varchar, b.IndexDocument, v_kinds[b.IndexDocument - 1000],
           b.DocumentNo, b.DocumentDate::varchar, b.DayNo, b.Row, b.Date::varchar,
           (CASE b.IndexKind WHEN 1 THEN 'برآوردی'
                             WHEN 2 THEN CASE WHEN b.Qty <> 0 THEN 'واقعی' WHEN b.Tot >= 0 THEN 'واقعی(افزاینده)'
                                              ELSE 'واقعی(کاهنده)' END
                             ELSE CASE WHEN b.Tot >= 0 THEN 'اصلاح افزاینده' ELSE 'اصلاح کاهنده' END END)::varchar,
           b.IndexKind::integer, b.Ranking, b.AdvertNo,
           CASE WHEN b.Sign > 0 THEN nullif(b.Qty, 0) END,
           CASE WHEN b.Sign > 0 AND b.Qty <> 0 THEN round(b.Tot / b.Qty, 3) END,
           CASE WHEN b.Sign > 0 THEN nullif(b.Tot, 0) END,
           CASE WHEN b.Sign < 0 THEN nullif(b.Qty, 0) END,
           CASE WHEN b.Sign < 0 AND b.Qty <> 0 THEN round(b.Tot / b.Qty, 3) END,
           CASE WHEN b.Sign < 0 THEN nullif(b.Tot, 0) END,
           nullif(b.BQty, 0), CASE WHEN b.BQty <> 0 THEN round(b.BTot / b.BQty, 3) END, nullif(b.BTot, 0)
      FROM b
     WHERE b.FiscalYear IS NOT NULL
     ORDER BY b.DocumentDate COLLATE "C", b.DayNo, b.IndexKind, b.RefDRecNo, b.Card;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexPrice(integer, integer, varchar, varchar, boolean, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CardexPrice(integer, integer, varchar, varchar, boolean, boolean, integer)
    TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CardexPrice IS
    'The money view of an item''s stock card with its running balance. Called by TForm_Clr_CardexPrice (warehouse/reports) and Clr.SP_CardexRound.';
