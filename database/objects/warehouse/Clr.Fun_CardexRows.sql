-- The main rows of an item's money stock card, in their order, for Clr.Fun_CardexPrice (which works out the
-- company, the warehouses and the kinds left out, and checks the right): per priced stock-card row
-- (p_analysis) or per document row, its card rows summed (and per currency, in currencies); amounts in rials
-- (Tot) or in the row's currency (TotValuta, the rows without one left out unless priced); the figures on
-- their side (receipts 1001-1080) in both units; the running balance after each row, brought forward from
-- the item's rows (of the serial, when one is given) of the same fiscal year before the period. Value
-- corrections (price kind 3) carry amounts, no quantities. Each line names the document its card row refers
-- to and its counterpart as the card row keeps them. A plain query, so that its caller's statement reads the
-- card in one plan.
DROP FUNCTION IF EXISTS Clr.Fun_CardexRows(integer, integer, integer[], varchar, varchar, varchar, integer[],
                                           varchar[], boolean, boolean, varchar);
CREATE FUNCTION Clr.Fun_CardexRows(p_company integer, p_object integer, p_cellars integer[], p_year varchar,
                                   p_start varchar, p_end varchar, p_left integer[], p_kinds varchar[],
                                   p_valuta boolean, p_analysis boolean, p_serial varchar)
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
LANGUAGE sql STABLE AS $$
    WITH o AS (
        SELECT coalesce(sum(Clr.Fun_CardexDirection(c.IndexDocument)
                            * CASE WHEN c.IndexKind = 3 THEN 0 ELSE c.PriValue END), 0) AS Qty,
               coalesce(sum(Clr.Fun_CardexDirection(c.IndexDocument)
                            * CASE WHEN c.IndexKind = 3 THEN 0 ELSE c.ForValue END), 0) AS Sec,
               coalesce(sum(Clr.Fun_CardexDirection(c.IndexDocument)
                            * CASE WHEN p_valuta THEN coalesce(c.TotValuta, 0) ELSE c.Tot END), 0) AS Tot
          FROM Tbl_Clr_CardexObject c
         WHERE p_year < p_start AND c.Company = p_company AND c.RNObject = p_object AND c.RNCellar = ANY (p_cellars)
           AND c.Date >= p_year AND c.Date < p_start AND c.IndexDocument <> ALL (p_left)
           AND c.IndexDocument <= 1160
           AND (CASE WHEN p_valuta THEN coalesce(c.TotValuta, 0) ELSE c.Tot END <> 0 OR c.IsPrice = 1)
           -- A serial's card brings forward that serial's balance, as its rows are that serial's.
           AND (p_serial IS NULL OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument s
                                             WHERE s.Company = p_company AND s.DRecNo = c.RefDRecNo
                                               AND s.SerialObject = p_serial))),
    -- The card's rows of the period (read by the item's index): but in the rial analytic run only those
    -- priced or with an amount; those of one serial when one is given.
    c AS NOT MATERIALIZED (
        SELECT c.RecNo, c.RefDRecNo, c.RNCellar, c.IndexDocument, c.DocumentDate, c.DayNo, c.Date, c.IndexKind,
               c.Ranking, c.AdvertNo, c.ReferenceNo, c.ReferenceKind, c.RNFormal,
               CASE WHEN p_valuta THEN c.RefValuta END AS RefValuta,
               CASE WHEN p_valuta THEN coalesce(c.TotValuta, 0) ELSE c.Tot END AS Tot,
               CASE WHEN c.IndexKind = 3 THEN 0 ELSE c.PriValue END AS Qty,
               CASE WHEN c.IndexKind = 3 THEN 0 ELSE c.ForValue END AS Sec
          FROM Tbl_Clr_CardexObject c
         WHERE c.Company = p_company AND c.RNObject = p_object AND c.RNCellar = ANY (p_cellars)
           AND c.Date BETWEEN p_start AND p_end AND c.IndexDocument <> ALL (p_left)
           AND c.IndexDocument <= 1160
           AND (p_analysis AND NOT p_valuta OR CASE WHEN p_valuta THEN c.TotValuta ELSE c.Tot END <> 0
                OR c.IsPrice = 1)
           AND (p_serial IS NULL OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument s
                                             WHERE s.Company = p_company AND s.DRecNo = c.RefDRecNo
                                               AND s.SerialObject = p_serial))),
    -- One line per card row, or per document row (and currency) with its card rows summed.
    r AS (
        SELECT c.RecNo AS Card, c.RefDRecNo, c.RNCellar, c.IndexDocument, c.DocumentDate, c.DayNo,
               c.Date, c.IndexKind, c.Ranking, c.AdvertNo, c.ReferenceNo, c.ReferenceKind, c.RNFormal,
               c.RefValuta, c.Tot, c.Qty, c.Sec
          FROM c WHERE p_analysis
        UNION ALL
        SELECT c.RefDRecNo, c.RefDRecNo, min(c.RNCellar), min(c.IndexDocument), min(c.DocumentDate),
               min(c.DayNo), min(c.Date), NULL, min(c.Ranking), max(c.AdvertNo), max(c.ReferenceNo),
               max(c.ReferenceKind), max(c.RNFormal), c.RefValuta, sum(c.Tot),
               sum(c.Qty), sum(c.Sec)
          FROM c WHERE NOT p_analysis GROUP BY c.RefDRecNo, c.RefValuta),
    -- The counterparts' and the referred kinds' names, once each.
    n AS (
        SELECT x.RNFormal, Acc.Fun_FormalName(p_company, x.RNFormal) AS NameFormal
          FROM (SELECT DISTINCT r.RNFormal FROM r WHERE r.RNFormal IS NOT NULL) x),
    a AS (
        SELECT x.ReferenceKind,
               coalesce(p_kinds[x.ReferenceKind - 1000],
                        (SELECT s.NameKind FROM Tbl_Clr_SetupDocuments s
                          WHERE s.Company = p_company AND s.IndexKind = x.ReferenceKind LIMIT 1),
                        Clr.Fun_DefaultKindName(x.ReferenceKind)) AS NameAdvert
          FROM (SELECT DISTINCT r.ReferenceKind FROM r WHERE r.ReferenceKind IS NOT NULL) x),
    -- The lines with their document rows (the item's, read by its index) and headers, the balance running
    -- over them in date order (dates compared as the fixed-width texts they are); a card row whose
    -- document row is gone counts in the balance and is not shown.
    b AS (
        SELECT r.*, CASE WHEN r.IndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END AS Sign,
               d.RefRecNo, d.Row, h.FiscalYear, h.DocumentNo, x.CodeCellar, x.NameCellar, v.NameValuta,
               n.NameFormal, a.NameAdvert,
               row_number() OVER w AS Seq,
               (SELECT o.Qty FROM o) + sum(Clr.Fun_CardexDirection(r.IndexDocument) * r.Qty) OVER w AS BQty,
               (SELECT o.Sec FROM o) + sum(Clr.Fun_CardexDirection(r.IndexDocument) * r.Sec) OVER w AS BSec,
               (SELECT o.Tot FROM o) + sum(Clr.Fun_CardexDirection(r.IndexDocument) * r.Tot) OVER w AS BTot
          FROM r
          LEFT JOIN (SELECT d.DRecNo, d.RefRecNo, d.Row FROM Tbl_Clr_DetailDocument d
                      WHERE d.Company = p_company AND d.RNObject = p_object) d ON d.DRecNo = r.RefDRecNo
          LEFT JOIN Tbl_Clr_HeadDocument h ON h.Company = p_company AND h.RecNo = d.RefRecNo
          LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = p_company AND x.RecNo = r.RNCellar
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p_company AND v.RecNo = r.RefValuta
          LEFT JOIN n ON n.RNFormal = r.RNFormal
          LEFT JOIN a ON a.ReferenceKind = r.ReferenceKind
        -- The order is unique (it ends in the line's key): rows, not peers, frame the sums.
        WINDOW w AS (ORDER BY r.DocumentDate COLLATE "C", r.DayNo, r.IndexKind, r.RefDRecNo, r.Card
                     ROWS UNBOUNDED PRECEDING))
    SELECT b.Seq, b.RefRecNo, b.RefDRecNo, b.Card, b.FiscalYear::varchar,
           b.CodeCellar::varchar, b.NameCellar::varchar, b.IndexDocument, p_kinds[b.IndexDocument - 1000],
           b.DocumentNo, b.DocumentDate::varchar, b.DayNo, b.Row, b.Date::varchar,
           (CASE b.IndexKind WHEN 1 THEN 'برآوردی'
                             WHEN 2 THEN CASE WHEN b.Qty <> 0 THEN 'واقعی' WHEN b.Tot >= 0 THEN 'واقعی(افزاینده)'
                                              ELSE 'واقعی(کاهنده)' END
                             WHEN 3 THEN CASE WHEN b.Tot >= 0 THEN 'اصلاح افزاینده' ELSE 'اصلاح کاهنده' END END)::varchar,
           b.IndexKind::integer, b.Ranking, b.AdvertNo,
           CASE WHEN b.Sign > 0 THEN nullif(b.Qty, 0) END,
           CASE WHEN b.Sign > 0 AND b.Qty <> 0 THEN round(b.Tot / b.Qty, CASE WHEN p_valuta THEN 6 ELSE 3 END) END,
           CASE WHEN b.Sign > 0 THEN nullif(b.Tot, 0) END,
           CASE WHEN b.Sign < 0 THEN nullif(b.Qty, 0) END,
           CASE WHEN b.Sign < 0 AND b.Qty <> 0 THEN round(b.Tot / b.Qty, 3) END,
           CASE WHEN b.Sign < 0 THEN nullif(b.Tot, 0) END,
           nullif(b.BQty, 0), CASE WHEN b.BQty <> 0 THEN round(b.BTot / b.BQty, 3) END, nullif(b.BTot, 0),
           0, b.RefValuta,
           CASE WHEN b.Sign > 0 THEN nullif(b.Sec, 0) END,
           CASE WHEN b.Sign > 0 AND b.Sec <> 0 THEN round(b.Tot / b.Sec, 3) END,
           CASE WHEN b.Sign < 0 THEN nullif(b.Sec, 0) END,
           CASE WHEN b.Sign < 0 AND b.Sec <> 0 THEN round(b.Tot / b.Sec, 3) END,
           nullif(b.BSec, 0), CASE WHEN b.BSec <> 0 THEN round(b.BTot / b.BSec, 3) END, b.NameValuta::varchar,
           b.ReferenceNo, b.NameAdvert::varchar, b.NameFormal::varchar
      FROM b
     WHERE b.FiscalYear IS NOT NULL
     ORDER BY b.DocumentDate COLLATE "C", b.DayNo, b.IndexKind, b.RefDRecNo, b.Card
$$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexRows(integer, integer, integer[], varchar, varchar, varchar, integer[],
                                          varchar[], boolean, boolean, varchar) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_CardexRows IS
    'The main rows of an item''s money stock card in their order. Called by Clr.Fun_CardexPrice only.';
