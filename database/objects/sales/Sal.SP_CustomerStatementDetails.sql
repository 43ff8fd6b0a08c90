-- One trading party's statement down to the rows of each document, from the statement's own lines
-- (Sal.Fun_StatementRows under Sal.Fun_StatementHead, as Sal.SP_CustomerStatement): a voucher line stays one
-- row, a sale invoice or return gives one row per goods or service row (quantity × rate with its increasing
-- factors less its decreasing ones, on the document's side; what the document's own factors add beyond its
-- rows in one more row), any other line one row, so a document's rows add up to its statement line. With
-- p_first the statement's opening line comes first (as kind 1), so the balance after each row runs as the
-- statement's does. KyRecno ties a row to
-- its statement line (its key and kind); Amount is the balance after the row, in the statement's order.
DROP FUNCTION IF EXISTS Sal.SP_CustomerStatementDetails(integer, varchar, varchar, integer, boolean, integer[],
                                                        integer[], integer);
CREATE FUNCTION Sal.SP_CustomerStatementDetails(p_party integer, p_start varchar, p_end varchar, p_level integer,
                                                p_first boolean, p_kinds integer[], p_forms integer[] DEFAULT '{}',
                                                p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, DRecNo integer, KyRecno varchar, DocumentNo integer,
               DocumentDate varchar, Des varchar, Qty numeric, Rate numeric, Debtor numeric, Creditor numeric,
               Amount numeric, ItemTag integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    v_ctx := Sal.Fun_StatementHead(p_start, p_end, p_level, p_first, p_company);
    RETURN QUERY
    WITH r AS (
        SELECT s.* FROM Sal.Fun_StatementRows(v_ctx.Company, v_ctx.Hidden, p_level, coalesce(p_forms, '{}'),
                                              coalesce(v_ctx.OpenFrom, p_start), p_end, p_party,
                                              v_ctx.UserID, v_ctx.Cellars) s
         WHERE s.ItemTag = ANY (coalesce(p_kinds, '{}'))),
    o AS (
        SELECT 0 AS RecNo, 0 AS DRecNo, 0 AS No, p_start AS Date, 'ابتدای دوره'::varchar AS Des,
               0::numeric AS Qty, 0::numeric AS Rate, sum(r.Debtor - r.Creditor) AS Rial, 1 AS Tag, 0 AS Ord
          FROM r WHERE v_ctx.OpenFrom IS NOT NULL AND r.DocumentDate COLLATE "C" < p_start
        HAVING count(*) > 0),
    p AS (
        SELECT r.* FROM r WHERE r.DocumentDate COLLATE "C" >= p_start),
    sale AS (
        SELECT p.RecNo, x.DRecNo, p.DocumentNo, p.DocumentDate, p.ItemTag,
               concat(left(ob.NameObject, 200),
                      CASE WHEN f.n > 0 THEN '  درصد تخفیف ' || trim_scale(coalesce(f.Discount, 0))::text END)
                   AS Des,
               x.Qty, x.Rate, coalesce(x.Qty * x.Rate, 0) + coalesce(f.Added, 0) - coalesce(f.Taken, 0) AS Row,
               p.ItemTag = 3 OR df.EssenceAccount = 1 AS Credit, p.Debtor + p.Creditor AS Line
          FROM p
          JOIN Sal.Tbl_HeadDocument h ON h.Company = v_ctx.Company AND h.RecNo = p.RecNo
          JOIN Sal.Tbl_DefineForm df ON df.Company = h.Company AND df.RecNo = h.RefForm
          JOIN Sal.Tbl_DetailDocument x ON x.Company = h.Company AND x.RefRecNo = h.RecNo
          LEFT JOIN Sal.View_ObjectsAndServicesNew ob ON ob.Company = x.Company AND ob.RecNo = x.RNObject
                                                    AND ob.KindOfService = x.KindOfService
          CROSS JOIN LATERAL (
              SELECT count(*) AS n, sum(b.AmountBelong) FILTER (WHERE b.IndexType = 1) AS Added,
                     sum(b.AmountBelong) FILTER (WHERE b.IndexType = 2) AS Taken,
                     max(b.Amount) FILTER (WHERE b.IndexType = 2) AS Discount
                FROM Sal.Tbl_DetailBelong b
               WHERE b.Company = x.Company AND b.RefRecNo = x.RefRecNo AND b.RefDRecNo = x.DRecNo) f
         WHERE p.ItemTag IN (2, 3)),
    -- What the document's own factors add beyond its rows, so a document's rows add up to its line.
    rest AS (
        SELECT s.RecNo, max(s.DocumentNo) AS DocumentNo, max(s.DocumentDate) AS DocumentDate,
               max(s.ItemTag) AS ItemTag, bool_or(s.Credit) AS Credit, max(s.Line) - sum(s.Row) AS Row
          FROM sale s GROUP BY s.RecNo HAVING max(s.Line) <> sum(s.Row)),
    l AS (
        SELECT o.RecNo, o.DRecNo, o.No, o.Date, o.Des, o.Qty, o.Rate, greatest(o.Rial, 0) AS Debtor,
               greatest(-o.Rial, 0) AS Creditor, o.Tag, o.Ord FROM o
        UNION ALL
        SELECT s.RecNo, s.DRecNo, s.DocumentNo, s.DocumentDate, s.Des, s.Qty, s.Rate,
               CASE WHEN s.Credit THEN 0 ELSE s.Row END, CASE WHEN s.Credit THEN s.Row ELSE 0 END, s.ItemTag, 1
          FROM sale s
        UNION ALL
        SELECT x.RecNo, NULL, x.DocumentNo, x.DocumentDate, 'عوامل سند', 0, 0,
               CASE WHEN x.Credit = (x.Row < 0) THEN abs(x.Row) ELSE 0 END,
               CASE WHEN x.Credit <> (x.Row < 0) THEN abs(x.Row) ELSE 0 END, x.ItemTag, 1
          FROM rest x
        UNION ALL
        SELECT p.RecNo, coalesce(p.DRecNo, p.RecNo), p.DocumentNo, p.DocumentDate, p.Des, 0, 0, p.Debtor,
               p.Creditor, p.ItemTag, 1
          FROM p WHERE p.ItemTag NOT IN (2, 3)),
    w AS (
        SELECT l.*, row_number() OVER o AS n, sum(l.Debtor - l.Creditor) OVER o AS Bal
          FROM l WINDOW o AS (ORDER BY l.Ord, l.Date COLLATE "C", l.Tag, l.No, l.RecNo, l.DRecNo
                              ROWS UNBOUNDED PRECEDING))
    SELECT w.n, w.RecNo, w.DRecNo, (w.RecNo || '_' || w.Tag)::varchar, w.No, w.Date::varchar,
           left(w.Des, 250)::varchar,
           CASE WHEN v_ctx.Amounts THEN w.Qty END, CASE WHEN v_ctx.Amounts THEN w.Rate END,
           CASE WHEN v_ctx.Amounts THEN w.Debtor END, CASE WHEN v_ctx.Amounts THEN w.Creditor END,
           CASE WHEN v_ctx.Amounts THEN w.Bal END, w.Tag
      FROM w ORDER BY w.n;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomerStatementDetails(integer, varchar, varchar, integer, boolean, integer[],
                                                       integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomerStatementDetails(integer, varchar, varchar, integer, boolean, integer[],
                                                          integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomerStatementDetails IS
    'One trading party''s statement down to document rows, with running balance. Called by the trading-party turnover window''s detailed print.';
