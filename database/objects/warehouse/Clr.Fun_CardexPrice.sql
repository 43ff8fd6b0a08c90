-- The money view of an item's stock card: the priced stock-card rows of the period (pricing dates), in the
-- warehouses the user may see priced (one when p_cellar is given), one line per card row or, composite
-- (p_analysis false), per document row; in rials or in the rows' currencies (p_valuta); with the running
-- balance after each line (Clr.Fun_CardexRows). For a FIFO item p_layers follows each opening, receipt from
-- an issue (1041-1079) and issue of 1121 and above with the layers it put in or took (Sub 1: the layer's
-- receipt document, its quantity, rate and amount), that line's rates cleared, as one layer gives a rate
-- and the line holds many. Needs right 1273; company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_CardexPrice(integer, integer, varchar, varchar, boolean, boolean, integer);
DROP FUNCTION IF EXISTS Clr.Fun_CardexPrice(integer, integer, varchar, varchar, boolean, boolean, integer, boolean,
                                            boolean, boolean, varchar);
CREATE FUNCTION Clr.Fun_CardexPrice(p_object integer, p_cellar integer, p_start varchar, p_end varchar,
                                    p_opening boolean DEFAULT true, p_closing boolean DEFAULT true,
                                    p_company integer DEFAULT NULL, p_valuta boolean DEFAULT false,
                                    p_analysis boolean DEFAULT true, p_layers boolean DEFAULT false,
                                    p_serial varchar DEFAULT NULL)
RETURNS TABLE (AutoNumber bigint, RecNo integer, DRecNo integer, RefCardex integer, FiscalYear varchar,
               CodeCellar varchar, NameCellar varchar, IndexDocument integer, NameKind varchar,
               DocumentNo integer, DocumentDate varchar, DayNo integer, "Row" integer, PriceDate varchar,
               PriceKind varchar, IndexStatus integer, Ranking integer, AdvertNo integer,
               ImportPriValue numeric, ImportPriRate numeric, ImportPriTot numeric,
               ExportPriValue numeric, ExportPriRate numeric, ExportPriTot numeric,
               StockPri numeric, StockPriRate numeric, StockPriTot numeric, Sub integer, RefValuta integer,
               ImportForValue numeric, ImportForRate numeric, ExportForValue numeric, ExportForRate numeric,
               StockFor numeric, StockForRate numeric, NameValuta varchar, ReferenceNo bigint,
               NameAdvert varchar, NameFormal varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp
    -- The balance is sorted in memory; each call is planned for its own arguments, as a plan for any (both
    -- kinds of line, an opening or none) reads far more.
    SET work_mem = '64MB' SET plan_cache_mode = force_custom_plan AS $$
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
    v_serial varchar := nullif(btrim(p_serial), '');
    v_valuta boolean := coalesce(p_valuta, false);
    v_analysis boolean := coalesce(p_analysis, true);
BEGIN
    IF NOT (coalesce(p_layers, false) AND EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o WHERE o.Company = v_ctx.Company
                                                    AND o.RecNo = p_object AND o.StylePrice = 2)) THEN
        RETURN QUERY
        SELECT * FROM Clr.Fun_CardexRows(v_ctx.Company, p_object, v_cellars, v_ctx.YearStart, p_start, p_end, v_left,
                                         v_kinds, v_valuta, v_analysis, v_serial);
        RETURN;
    END IF;
    RETURN QUERY
    WITH k AS (
        SELECT * FROM Clr.Fun_CardexRows(v_ctx.Company, p_object, v_cellars, v_ctx.YearStart, p_start, p_end,
                                         v_left, v_kinds, v_valuta, v_analysis, v_serial)),
    m AS (
        SELECT k.*, k.IndexDocument = 1001 OR k.IndexDocument BETWEEN 1041 AND 1079 OR k.IndexDocument >= 1121
                    AS Layered,
               CASE WHEN v_analysis THEN ARRAY[k.RefCardex]
                    ELSE ARRAY(SELECT c.RecNo FROM Tbl_Clr_CardexObject c
                                WHERE c.RefDRecNo = k.DRecNo AND c.Company = v_ctx.Company AND c.RNObject = p_object
                                  AND (NOT v_valuta OR c.RefValuta IS NOT DISTINCT FROM k.RefValuta)) END AS Cards
          FROM k),
    -- The layers of a line: of its card row, or of every card row of its document row (and currency).
    l AS (
        SELECT m.AutoNumber AS Parent, s.RecNo AS Layer, m.IndexDocument, s.PriQty, s.ForQty, s.Tot, s.IsRepair,
               ld.RefRecNo, ld.DIndexDocument AS SourceKind, ld.DDocumentDate, lh.DocumentNo, lh.FiscalYear
          FROM m
          JOIN Tbl_Clr_SubCardex s ON s.Company = v_ctx.Company AND s.RefCardex = ANY (m.Cards)
          LEFT JOIN Tbl_Clr_DetailDocument ld ON ld.Company = v_ctx.Company AND ld.DRecNo = s.RefGroup
          LEFT JOIN Tbl_Clr_HeadDocument lh ON lh.Company = v_ctx.Company AND lh.RecNo = ld.RefRecNo
         WHERE m.Layered),
    u AS (
        SELECT m.AutoNumber AS Parent, 0 AS Layer, m.AutoNumber, m.RecNo, m.DRecNo, m.RefCardex, m.FiscalYear,
               m.CodeCellar, m.NameCellar, m.IndexDocument, m.NameKind, m.DocumentNo, m.DocumentDate, m.DayNo,
               m."Row", m.PriceDate, m.PriceKind, m.IndexStatus, m.Ranking, m.AdvertNo, m.ImportPriValue,
               CASE WHEN NOT m.Layered THEN m.ImportPriRate END AS ImportPriRate, m.ImportPriTot,
               m.ExportPriValue, CASE WHEN NOT m.Layered THEN m.ExportPriRate END AS ExportPriRate,
               m.ExportPriTot, m.StockPri, m.StockPriRate, m.StockPriTot, 0 AS Sub, m.RefValuta,
               m.ImportForValue, CASE WHEN NOT m.Layered THEN m.ImportForRate END AS ImportForRate,
               m.ExportForValue, CASE WHEN NOT m.Layered THEN m.ExportForRate END AS ExportForRate,
               m.StockFor, m.StockForRate, m.NameValuta, m.ReferenceNo, m.NameAdvert, m.NameFormal
          FROM m
        UNION ALL
        -- A layer row stands in the issue columns of an issue, in the receipt columns of any other line.
        SELECT l.Parent, l.Layer, NULL, l.RefRecNo, NULL, NULL, l.FiscalYear::varchar, NULL, '     جزئیات',
               l.SourceKind, ('     ' || v_kinds[l.SourceKind - 1000])::varchar, l.DocumentNo,
               l.DDocumentDate::varchar, NULL, NULL, NULL,
               (CASE WHEN l.IsRepair = 1 AND l.Tot > 0 THEN 'اصلاح افزاینده'
                     WHEN l.IsRepair = 1 AND l.Tot < 0 THEN 'اصلاح کاهنده' END)::varchar, NULL, NULL, NULL,
               CASE WHEN l.IndexDocument < 1121 THEN nullif(l.PriQty, 0) END,
               CASE WHEN l.IndexDocument < 1121 AND l.PriQty <> 0 THEN round(l.Tot / l.PriQty, 3) END,
               CASE WHEN l.IndexDocument < 1121 THEN nullif(l.Tot, 0) END,
               CASE WHEN l.IndexDocument >= 1121 THEN nullif(l.PriQty, 0) END,
               CASE WHEN l.IndexDocument >= 1121 AND l.PriQty <> 0 THEN round(l.Tot / l.PriQty, 3) END,
               CASE WHEN l.IndexDocument >= 1121 THEN nullif(l.Tot, 0) END,
               NULL, NULL, NULL, 1, NULL,
               CASE WHEN l.IndexDocument < 1121 THEN nullif(l.ForQty, 0) END,
               CASE WHEN l.IndexDocument < 1121 AND l.ForQty <> 0 THEN round(l.Tot / l.ForQty, 3) END,
               CASE WHEN l.IndexDocument >= 1121 THEN nullif(l.ForQty, 0) END,
               CASE WHEN l.IndexDocument >= 1121 AND l.ForQty <> 0 THEN round(l.Tot / l.ForQty, 3) END,
               NULL, NULL, NULL, NULL, NULL, NULL
          FROM l)
    SELECT row_number() OVER (ORDER BY u.Parent, u.Layer), u.RecNo, u.DRecNo, u.RefCardex, u.FiscalYear,
           u.CodeCellar, u.NameCellar, u.IndexDocument, u.NameKind, u.DocumentNo, u.DocumentDate, u.DayNo, u."Row",
           u.PriceDate, u.PriceKind, u.IndexStatus, u.Ranking, u.AdvertNo, u.ImportPriValue, u.ImportPriRate,
           u.ImportPriTot, u.ExportPriValue, u.ExportPriRate, u.ExportPriTot, u.StockPri, u.StockPriRate,
           u.StockPriTot, u.Sub, u.RefValuta, u.ImportForValue, u.ImportForRate, u.ExportForValue,
           u.ExportForRate, u.StockFor, u.StockForRate, u.NameValuta, u.ReferenceNo, u.NameAdvert, u.NameFormal
      FROM u
     ORDER BY u.Parent, u.Layer;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexPrice(integer, integer, varchar, varchar, boolean, boolean, integer, boolean,
                                           boolean, boolean, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CardexPrice(integer, integer, varchar, varchar, boolean, boolean, integer, boolean,
                                              boolean, boolean, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CardexPrice IS
    'The money view of an item''s stock card with its running balance, per card row or document row, in rials or currencies, with the FIFO layers. Called by TForm_Clr_CardexPrice (warehouse/reports), Clr.SP_CardexRound and Clr.Fun_ProofPrice.';
