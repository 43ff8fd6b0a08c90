-- What the service of a service purchase row cost in the latest earlier priced row (state 3 or more) of a
-- purchase, cost-of-asset or outside service document: earlier date, or the same date with a smaller day
-- number. Rates per unit of the current row's unit (the earlier row's main or second quantity), 3 decimals,
-- NULL when there is no such row, its sum is empty or its quantity 0 (the currency rate also when that row
-- was priced in no currency). The survey rate looks only among rows with a survey price. Goods invoices are
-- not searched: their rows name items, not services. The purchase rate leaves the survey's estimate out: it
-- is no invoice, and adding it to the invoice would count the row twice.
-- Read as the caller: rows of other companies, of issuers the user may not see and price rows without the
-- right to see amounts stay out, so such a user gets empty rates.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ReferencePrices(p_drecno integer,
                                                       OUT BuyRate numeric, OUT FinalRate numeric,
                                                       OUT SurveyRate numeric, OUT ValutaRate numeric,
                                                       OUT NameValuta varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH cur AS (
        SELECT d.Company, d.RNService, h.DocumentDate, coalesce(h.DayNo, 0) AS DayNo,
               (d.RNScruple IS NOT DISTINCT FROM s.RNScruple) AS MainUnit
          FROM Tbl_Buy_DetailDocument d
          JOIN Tbl_Buy_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService
         WHERE d.Company = Main.Fun_SessionCompany() AND d.DRecNo = p_drecno
    ),
    earlier AS (
        SELECT e.DRecNo, e.Company, CASE WHEN c.MainUnit THEN e.PriValue ELSE e.ForValue END AS Qty,
               h.DocumentDate, coalesce(h.DayNo, 0) AS DayNo
          FROM cur c
          JOIN Tbl_Buy_DetailDocument e ON e.Company = c.Company AND e.RNService = c.RNService
          JOIN Tbl_Buy_HeadDocument h ON h.Company = e.Company AND h.RecNo = e.RefRecNo
         WHERE h.IndexDocument IN (1013, 1014, 1017) AND e.DIndexState >= 3
           AND (h.DocumentDate < c.DocumentDate
                OR (h.DocumentDate = c.DocumentDate AND coalesce(h.DayNo, 0) < c.DayNo))
    ),
    latest AS (
        SELECT e.Qty, p.TotFactor, p.Tot, p.TotValuta, p.RefValuta, v.NameValuta
          FROM (SELECT * FROM earlier ORDER BY DocumentDate DESC, DayNo DESC, DRecNo DESC LIMIT 1) e
          LEFT JOIN LATERAL (
              SELECT sum(x.TotFactor) FILTER (WHERE x.IndexKind <> 1) AS TotFactor, sum(x.Tot) AS Tot,
                     sum(x.TotValuta) AS TotValuta,
                     max(x.RefValuta) AS RefValuta
                FROM Tbl_Buy_DetailPrice x WHERE x.Company = e.Company AND x.RefRecNo = e.DRecNo) p ON true
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = e.Company AND v.RecNo = p.RefValuta
    ),
    survey AS (
        SELECT e.Qty, sum(x.Tot) AS Tot
          FROM (SELECT * FROM earlier r
                 WHERE EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice k
                                WHERE k.Company = r.Company AND k.RefRecNo = r.DRecNo AND k.IndexKind = 1)
                 ORDER BY DocumentDate DESC, DayNo DESC, DRecNo DESC LIMIT 1) e
          JOIN Tbl_Buy_DetailPrice x ON x.Company = e.Company AND x.RefRecNo = e.DRecNo AND x.IndexKind = 1
         GROUP BY e.Qty
    )
    SELECT round(l.TotFactor / nullif(l.Qty, 0), 3), round(l.Tot / nullif(l.Qty, 0), 3),
           (SELECT round(s.Tot / nullif(s.Qty, 0), 3) FROM survey s),
           CASE WHEN l.RefValuta IS NOT NULL THEN round(l.TotValuta / nullif(l.Qty, 0), 3) END,
           CASE WHEN (SELECT MainUnit FROM cur) THEN l.NameValuta END
      FROM (SELECT 1) one LEFT JOIN latest l ON true;
$$;
COMMENT ON FUNCTION dbo.Fun_Buy_ReferencePrices(integer) IS
    'Reference rates of a service purchase row from the latest earlier priced row of its service, read as the caller. Called by the service pricing window.';
