-- What a purchase invoice row's item cost before, and the row's own estimate, for its pricing window: the
-- latest earlier priced row (state 3 or more; earlier date, or the same date with a smaller day number) of
-- the item among the purchases (1001-1003, 1167-1169) gives the purchase rate (the supplier's invoice
-- amounts), the final rate (its cost) and the currency rate with its currency's name (only when the row
-- uses the item's main unit); the latest such row with an estimate (1002, 1003, 1167-1169) the estimate
-- rate; the latest such issue (1121-1160) the issue rate from its stock-card lines; the newest confirmed
-- sale price declaration of the item in the row's unit starting on or before the invoice date its rate.
-- Rates per unit of the current row's unit (the earlier row's main or second quantity), 3 decimals, NULL
-- when there is no such row, its sum is empty or its quantity 0. SurveyDate and SurveyTot: the row's own
-- estimate price row. Read as the caller: other companies' rows, documents the user may not see and
-- price rows without the right to see amounts stay out.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoiceReferencePrices(p_drecno integer,
                                                              OUT BuyRate numeric, OUT FinalRate numeric,
                                                              OUT SurveyRate numeric, OUT ValutaRate numeric,
                                                              OUT NameValuta varchar, OUT ExportRate numeric,
                                                              OUT SalePrice numeric, OUT SurveyDate varchar,
                                                              OUT SurveyTot numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH cur AS (
        SELECT d.Company, d.DRecNo, d.RNObject, d.RNScruple, h.DocumentDate, coalesce(h.DayNo, 0) AS DayNo,
               (d.RNScruple IS NOT DISTINCT FROM o.RNScruple) AS MainUnit
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
         WHERE d.Company = Main.Fun_SessionCompany() AND d.DRecNo = p_drecno
    ),
    earlier AS (
        SELECT e.DRecNo, e.Company, h.IndexDocument, CASE WHEN c.MainUnit THEN e.PriValue ELSE e.ForValue END AS Qty,
               h.DocumentDate, coalesce(h.DayNo, 0) AS DayNo
          FROM cur c
          JOIN Tbl_Clr_DetailDocument e ON e.Company = c.Company AND e.RNObject = c.RNObject AND e.DRecNo <> c.DRecNo
          JOIN Tbl_Clr_HeadDocument h ON h.Company = e.Company AND h.RecNo = e.RefRecNo
         WHERE e.DIndexState >= 3
           AND (h.IndexDocument IN (1001, 1002, 1003, 1167, 1168, 1169) OR h.IndexDocument BETWEEN 1121 AND 1160)
           AND (h.DocumentDate < c.DocumentDate
                OR (h.DocumentDate = c.DocumentDate AND coalesce(h.DayNo, 0) < c.DayNo))
    ),
    bought AS (
        SELECT e.Qty, p.TotFactor, p.Tot, p.TotValuta, p.RefValuta, v.NameValuta
          FROM (SELECT * FROM earlier WHERE IndexDocument IN (1001, 1002, 1003, 1167, 1168, 1169)
                 ORDER BY DocumentDate DESC, DayNo DESC, DRecNo DESC LIMIT 1) e
          LEFT JOIN LATERAL (
              SELECT sum(x.TotFactor) AS TotFactor, sum(x.Tot) AS Tot, sum(x.TotValuta) AS TotValuta,
                     max(x.RefValuta) AS RefValuta
                FROM Tbl_Clr_DetailPrice x WHERE x.Company = e.Company AND x.RefRecNo = e.DRecNo) p ON true
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = e.Company AND v.RecNo = p.RefValuta
    ),
    survey AS (
        SELECT e.Qty, sum(x.Tot) AS Tot
          FROM (SELECT * FROM earlier r
                 WHERE r.IndexDocument IN (1002, 1003, 1167, 1168, 1169)
                   AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice k
                                WHERE k.Company = r.Company AND k.RefRecNo = r.DRecNo AND k.IndexKind = 1)
                 ORDER BY DocumentDate DESC, DayNo DESC, DRecNo DESC LIMIT 1) e
          JOIN Tbl_Clr_DetailPrice x ON x.Company = e.Company AND x.RefRecNo = e.DRecNo AND x.IndexKind = 1
         GROUP BY e.Qty
    ),
    issued AS (
        SELECT e.Qty, sum(x.Tot) AS Tot
          FROM (SELECT * FROM earlier WHERE IndexDocument BETWEEN 1121 AND 1160
                 ORDER BY DocumentDate DESC, DayNo DESC, DRecNo DESC LIMIT 1) e
          JOIN Tbl_Clr_CardexObject x ON x.Company = e.Company AND x.RefDRecNo = e.DRecNo
         GROUP BY e.Qty
    )
    SELECT round(b.TotFactor / nullif(b.Qty, 0), 3), round(b.Tot / nullif(b.Qty, 0), 3),
           (SELECT round(s.Tot / nullif(s.Qty, 0), 3) FROM survey s),
           CASE WHEN b.RefValuta IS NOT NULL THEN round(b.TotValuta / nullif(b.Qty, 0), 3) END,
           CASE WHEN (SELECT MainUnit FROM cur) THEN b.NameValuta END,
           (SELECT round(i.Tot / nullif(i.Qty, 0), 3) FROM issued i),
           (SELECT l.Rate FROM cur c
              JOIN Sal.Tbl_DetailSalePrice l ON l.Company = c.Company AND l.RefObject = c.RNObject
                                            AND l.RefScruple = c.RNScruple AND l.DIndexStatus = 2
                                            AND coalesce(l.KindOfService, 1) = 1
              JOIN Sal.Tbl_HeadSalePrice sh ON sh.Company = l.Company AND sh.RecNo = l.RefRecNo
             WHERE sh.StartDate::text COLLATE "C" <= c.DocumentDate::text COLLATE "C"
             ORDER BY sh.StartDate DESC, l.DRecNo DESC LIMIT 1),
           own.Date, own.Tot
      FROM (SELECT 1) one
      LEFT JOIN bought b ON true
      LEFT JOIN LATERAL (SELECT x.Date, x.Tot FROM cur c
                           JOIN Tbl_Clr_DetailPrice x ON x.Company = c.Company AND x.RefRecNo = c.DRecNo
                                                     AND x.IndexKind = 1
                          ORDER BY x.Priority, x.RecNo LIMIT 1) own ON true;
$$;
COMMENT ON FUNCTION dbo.Fun_Buy_InvoiceReferencePrices(integer) IS
    'Reference rates of a purchase invoice row''s item and the row''s own estimate, read as the caller. Called by the invoice pricing window.';
