-- The cash management report of a company for a date range: every line of the cash-flow classification
-- tree in tree order with its amount. A line tied to a cash category takes that category's cash of the
-- range; a line with a total adds its lines below it by their signs (decreasing subtracted, increasing
-- added, none left out), through every level. The categories read so far: the sale invoices settled as they
-- were issued (category 1, their rial amounts); the other categories have no source yet and read 0. The
-- session's own company only, without the documents of the user's hidden sale processes and bank accounts; the sale amounts read only for a user who may see sale amounts (right 3341,
-- Sal.Fun_ShowsSaleAmounts), else the lines they make are empty. Exact numeric throughout.
CREATE OR REPLACE FUNCTION dbo.SP_Cash_CashReportCalculation(p_company integer, p_start varchar, p_end varchar)
RETURNS TABLE (RowNo integer, Title varchar, ConSumption numeric, RefData integer, Lvl integer, RecNo integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
    v_processes integer[] := Sal.Fun_HiddenProcesses();
    v_banks integer[] := dbo.Fun_Acc_HiddenAccountsBank();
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
    category AS (
        SELECT 1 AS Code, CASE WHEN v_amounts THEN coalesce(sum(s.Rial), 0) END AS Amount
          FROM Sal.Tbl_InvoiceSettlement s
          JOIN Sal.Tbl_HeadDocument h ON h.Company = s.Company AND h.RecNo = s.RefSalDoc
         WHERE s.Company = p_company AND h.DocumentDate BETWEEN p_start AND p_end
           AND coalesce(h.RefProcess, 0) <> ALL (v_processes) AND coalesce(s.RNAccountBank, 0) <> ALL (v_banks)
    ),
    walk AS (
        SELECT t.RecNo AS Top, t.RecNo AS Node, 1::numeric AS Factor FROM dbo.Tbl_Cash_ReportTemplate t
         WHERE t.Company = p_company
        UNION ALL
        SELECT w.Top, c.RecNo, w.Factor * CASE c.isNegative WHEN 1 THEN -1 WHEN 0 THEN 1 ELSE 0 END
          FROM walk w JOIN dbo.Tbl_Cash_ReportTemplate c ON c.RefParent = w.Node
    ),
    amounts AS (
        SELECT w.Top, sum(w.Factor * k.Amount) AS Amount
          FROM walk w
          JOIN dbo.Tbl_Cash_ReportTemplate n ON n.RecNo = w.Node
          JOIN dbo.Tbl_Cash_ReportTemplate top ON top.RecNo = w.Top
          LEFT JOIN category k ON k.Code = n.RefData
         WHERE n.RefData IS NOT NULL AND (w.Top = w.Node OR top.SummaryType = 1)
         GROUP BY w.Top
    )
    SELECT (row_number() OVER (ORDER BY tree.Path))::integer, tree.Title::varchar,
           CASE WHEN v_amounts THEN coalesce(a.Amount, 0) END, t.RefData,
           tree.Lvl, tree.RecNo
      FROM tree
      JOIN dbo.Tbl_Cash_ReportTemplate t ON t.RecNo = tree.RecNo
      LEFT JOIN amounts a ON a.Top = tree.RecNo
     ORDER BY tree.Path;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cash_CashReportCalculation(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cash_CashReportCalculation(integer, varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Cash_CashReportCalculation IS
    'The cash management report''s lines and amounts for a company and date range. Called by TForm_Cash_CashReportCalculation.';
