-- The cash management report of a company for a date range: every line of the cash-flow classification
-- tree in tree order with its amount. A line tied to a cash category takes that category's cash of the
-- range (dbo.Fun_Cash_CategoryDocuments, which also keeps to what the user may see); a line with a total
-- adds its lines below it by their signs (decreasing subtracted, increasing added, none left out), through
-- every level. A category the program keeps no documents for has no amount and its line says so in Note;
-- a total that takes such a line says it adds only the kept ones. The session's own company only. Exact
-- numeric throughout.
CREATE OR REPLACE FUNCTION dbo.SP_Cash_CashReportCalculation(p_company integer, p_start varchar, p_end varchar)
RETURNS TABLE (RowNo integer, Title varchar, ConSumption numeric, RefData integer, Lvl integer, RecNo integer,
               Note varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_kept integer[] := dbo.Fun_Cash_KeptCategories();
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    WITH RECURSIVE tree AS (
        SELECT t.RecNo, t.Title, 1 AS Lvl, lpad(t.ListOrder::text, 6, '0') || lpad(t.RecNo::text, 10, '0') AS Path
          FROM dbo.Tbl_Cash_ReportTemplate t WHERE t.RefParent IS NULL AND t.Company = p_company
        UNION ALL
        SELECT c.RecNo, c.Title, tree.Lvl + 1,
               tree.Path || '.' || lpad(c.ListOrder::text, 6, '0') || lpad(c.RecNo::text, 10, '0')
          FROM dbo.Tbl_Cash_ReportTemplate c JOIN tree ON c.RefParent = tree.RecNo
    ),
    documents AS (SELECT * FROM dbo.Fun_Cash_CategoryDocuments(p_company, p_start, p_end)),
    -- A kept category's sum; null when any of its amounts is hidden from the user.
    category AS (
        SELECT k.Code, CASE WHEN bool_and(d.Code IS NULL OR d.Amount IS NOT NULL) THEN coalesce(sum(d.Amount), 0) END
               AS Amount
          FROM unnest(v_kept) k(Code) LEFT JOIN documents d ON d.Code = k.Code
         GROUP BY k.Code
    ),
    walk AS (
        SELECT t.RecNo AS Top, t.RecNo AS Node, 1::numeric AS Factor FROM dbo.Tbl_Cash_ReportTemplate t
         WHERE t.Company = p_company
        UNION ALL
        SELECT w.Top, c.RecNo, w.Factor * CASE c.isNegative WHEN 1 THEN -1 WHEN 0 THEN 1 ELSE 0 END
          FROM walk w JOIN dbo.Tbl_Cash_ReportTemplate c ON c.RefParent = w.Node
    ),
    amounts AS (
        SELECT w.Top, sum(w.Factor * k.Amount) AS Amount,
               bool_or(w.Factor <> 0 AND k.Code IS NULL) AS Unkept,
               bool_or(w.Factor <> 0 AND k.Code IS NOT NULL AND k.Amount IS NULL) AS Hidden
          FROM walk w
          JOIN dbo.Tbl_Cash_ReportTemplate n ON n.RecNo = w.Node
          JOIN dbo.Tbl_Cash_ReportTemplate top ON top.RecNo = w.Top
          LEFT JOIN category k ON k.Code = n.RefData
         WHERE n.RefData IS NOT NULL AND (w.Top = w.Node OR top.SummaryType = 1)
         GROUP BY w.Top
    )
    SELECT (row_number() OVER (ORDER BY tree.Path))::integer, tree.Title::varchar,
           CASE WHEN a.Hidden THEN NULL
                WHEN t.RefData IS NOT NULL AND NOT t.RefData = ANY (v_kept) THEN NULL
                ELSE coalesce(a.Amount, 0) END,
           t.RefData, tree.Lvl, tree.RecNo,
           (CASE WHEN t.RefData IS NOT NULL AND NOT t.RefData = ANY (v_kept)
                     THEN 'این مبلغ در برنامه نگهداری نمی شود'
                 WHEN a.Unkept THEN 'جمع اقلامی که در برنامه نگهداری می شوند' END)::varchar
      FROM tree
      JOIN dbo.Tbl_Cash_ReportTemplate t ON t.RecNo = tree.RecNo
      LEFT JOIN amounts a ON a.Top = tree.RecNo
     ORDER BY tree.Path;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cash_CashReportCalculation(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cash_CashReportCalculation(integer, varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Cash_CashReportCalculation IS
    'The cash management report''s lines and amounts for a company and date range. Called by TForm_Cash_CashReportCalculation.';
