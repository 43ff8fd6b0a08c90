-- The receipts and settlements report: per customer (or per customer and goods group with p_by_group) what
-- it bought in the chosen processes over the period, what of it was settled, what it paid by each kind of
-- receipt row, what the treasury took over of that and what remains. Documents count when they are not
-- void and their form takes part in settlement (a sale invoice of a process that shows invoices, or an
-- ordinary form the process marks); each document once, its settled part summed over its currencies.
-- Company, hidden processes and the amounts right (3341) from the session (Sal.Fun_SaleReviewContext,
-- menu right 3260): processes the user may not view are dropped from p_processes, receipt rows of bank
-- accounts the treasury hides from the user are left out, and every amount is empty without 3341.
DROP FUNCTION IF EXISTS Sal.SP_RecieveAndRefindPerusal(varchar, varchar, integer[], boolean);
CREATE FUNCTION Sal.SP_RecieveAndRefindPerusal(p_start varchar, p_end varchar, p_processes integer[],
                                               p_by_group boolean DEFAULT false)
RETURNS TABLE (CustomerCode varchar, RefCustomer integer, NameFormal varchar, NameGroup varchar,
               RefGroup integer, DocCount integer, SumTot numeric, SumCurTot numeric, SumRefind numeric,
               SumCurRefind numeric, SumRemind numeric, SumCurRemind numeric, SumTotRecieve numeric,
               SumCurReceipt numeric, RemainAccount numeric, RemainCurAccount numeric, Sum0 numeric,
               Sum1 numeric, Sum2 numeric, Sum3 numeric, Sum4 numeric, Sum5 numeric, Sum6 numeric,
               Sum7 numeric, XSum numeric, XRemind numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
    v_company integer;
    v_base integer;
    v_processes integer[];
    v_hidden_accounts integer[];
    v_rows integer[];
    v_exchanges integer[];
    v_sent_rows integer[] := '{}';
    v_sent integer[] := '{}';
    v_sent_amounts numeric[] := '{}';
BEGIN
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3260], false, '{}'::integer[]);
    v_company := v_ctx.Company;
    v_processes := ARRAY(SELECT DISTINCT x FROM unnest(coalesce(p_processes, '{}')) x
                          WHERE x IS NOT NULL AND x <> ALL (v_ctx.Hidden));
    v_hidden_accounts := CASE WHEN Main.Fun_IsInstallationRole() THEN '{}'::integer[]
                              ELSE Sal.Fun_ReceiptHiddenAccounts() END;
    SELECT v.RecNo INTO v_base FROM dbo.Tbl_Acc_DefineValuta v WHERE v.Company = v_company AND v.CodeValuta = 1;

    -- The treasury's share of each receipt row of the period, from the treasury's own reader when installed.
    SELECT array_agg(i.RecNo), array_agg(i.RefExchange) INTO v_rows, v_exchanges
      FROM Sal.Tbl_HeadRecieveInfo h
      JOIN Sal.Tbl_RecieveInfo i ON i.Company = h.Company AND i.RefRecNo = h.RecNo
     WHERE h.Company = v_company AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND i.RefExchange IS NOT NULL;
    IF v_rows IS NOT NULL AND to_regprocedure('exr.fun_salereceiptrowssent(integer, integer[], integer[])') IS NOT NULL THEN
        EXECUTE 'SELECT coalesce(array_agg(s.RecNo), ''{}''), coalesce(array_agg(s.Amount), ''{}'')'
                ' FROM Exr.Fun_SaleReceiptRowsSent($1, $2, $3) s'
           INTO v_sent, v_sent_amounts USING v_company, v_rows, v_exchanges;
    END IF;

    RETURN QUERY
    WITH doc AS (
        SELECT h.RecNo, h.RefCustomer
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
          JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
          LEFT JOIN Sal.Tbl_ProcessForm pf ON pf.Company = h.Company AND pf.RefProcess = h.RefProcess
                                          AND pf.RefForm = h.RefForm
         WHERE h.Company = v_company AND h.RefProcess = ANY (v_processes)
           AND coalesce(h.IndexStatus, 0) <> 3 AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND (coalesce(p.ShowInvoiceFormInRecieveAndRefind, 0) = 0 AND f.IndexSpecial = 2
                OR p.ShowInvoiceFormInRecieveAndRefind = 1 AND pf.ShowInRecieveAndRefind = 1 AND f.IndexSpecial = 1)),
    -- Each row's amount: quantity × rate plus its additions less its deductions, and the same in currency
    -- for rows in a currency other than the base. Goods rows carry their group.
    line AS (
        SELECT doc.RecNo, doc.RefCustomer,
               CASE WHEN d.KindOfService = 1 THEN g.RefGroup END AS RefGroup,
               coalesce(d.Qty * d.Rate, 0) + coalesce(b.Plus, 0) - coalesce(b.Minus, 0) AS Amount,
               CASE WHEN d.RNValuta IS NOT NULL AND d.RNValuta IS DISTINCT FROM v_base
                    THEN coalesce(d.Qty * d.CurRate, 0)
                         + (coalesce(b.Plus, 0) - coalesce(b.Minus, 0)) / coalesce(nullif(d.CurEqualRate, 0), 1)
                    ELSE 0 END AS CurAmount
          FROM doc
          JOIN Sal.Tbl_DetailDocument d ON d.Company = v_company AND d.RefRecNo = doc.RecNo
          LEFT JOIN Sal.Tbl_GroupObjectDetail g ON g.Company = v_company AND g.RefObject = d.RNObject
          LEFT JOIN LATERAL (
              SELECT sum(x.AmountBelong) FILTER (WHERE x.IndexType = 1) AS Plus,
                     sum(x.AmountBelong) FILTER (WHERE x.IndexType = 2) AS Minus
                FROM Sal.Tbl_DetailBelong x
               WHERE x.Company = v_company AND x.RefRecNo = doc.RecNo AND x.RefDRecNo = d.DRecNo) b ON true),
    settled AS (
        SELECT doc.RecNo, sum(r.Num) AS Num,
               sum(CASE WHEN r.RNValuta IS NOT NULL AND r.RNValuta IS DISTINCT FROM v_base THEN r.CurNum ELSE 0 END)
                   AS CurNum
          FROM doc
          JOIN Sal.Tbl_ReceiptAndRefined r ON r.Company = v_company AND r.RefSalDoc = doc.RecNo
                                          AND r.RefCustomer = doc.RefCustomer
          JOIN Sal.Tbl_HeadRecieveInfo h ON h.Company = v_company AND h.RecNo = r.RefRecNo
         WHERE h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
         GROUP BY doc.RecNo),
    -- Documents per customer (and group): amounts of their rows (of the group), and each document's whole
    -- settled part once.
    docs AS (
        SELECT l.RefCustomer, CASE WHEN p_by_group THEN l.RefGroup END AS RefGroup, l.RecNo,
               sum(l.Amount) AS Amount, sum(l.CurAmount) AS CurAmount
          FROM line l
         WHERE NOT p_by_group OR l.RefGroup IS NOT NULL
         GROUP BY 1, 2, 3),
    sales AS (
        SELECT s.RefCustomer, s.RefGroup, count(*)::integer AS DocCount, sum(s.Amount) AS SumTot,
               sum(s.CurAmount) AS SumCurTot, sum(coalesce(t.Num, 0)) AS SumRefind,
               sum(coalesce(t.CurNum, 0)) AS SumCurRefind
          FROM docs s LEFT JOIN settled t ON t.RecNo = s.RecNo
         GROUP BY 1, 2),
    -- The customers' receipt rows of the period (those of bank accounts hidden from the user left out).
    rcpt AS (
        SELECT h.RefCustomer, h.RefGroup AS HeadGroup, i.RecNo, i.IndexKind, i.Num * i.Rate AS Value,
               CASE WHEN v.CodeValuta IS DISTINCT FROM 1 AND v.RecNo IS NOT NULL THEN i.Num ELSE 0 END AS CurValue,
               coalesce(x.Amount, 0) AS Sent
          FROM Sal.Tbl_HeadRecieveInfo h
          JOIN Sal.Tbl_RecieveInfo i ON i.Company = h.Company AND i.RefRecNo = h.RecNo
          LEFT JOIN dbo.Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.CodeValuta = i.RefValuta
          LEFT JOIN unnest(v_sent, v_sent_amounts) AS x(RecNo, Amount) ON x.RecNo = i.RecNo
         WHERE h.Company = v_company AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND coalesce(i.RNAccountBank <> ALL (v_hidden_accounts), true)),
    -- A row's goods groups: its receipt's group, else those of the items of the documents it settles.
    rgroup AS (
        SELECT r.RecNo, r.RefCustomer, r.IndexKind, r.Value, r.CurValue, gs.RefGroup
          FROM rcpt r
          LEFT JOIN LATERAL (
              SELECT DISTINCT g.RefGroup
                FROM Sal.Tbl_ReceiptAndRefined rr
                JOIN Sal.Tbl_HeadDocument hd ON hd.Company = v_company AND hd.RecNo = rr.RefSalDoc
                JOIN Sal.Tbl_DetailDocument d ON d.Company = v_company AND d.RefRecNo = hd.RecNo
                                             AND d.KindOfService = 1
                JOIN Sal.Tbl_GroupObjectDetail g ON g.Company = v_company AND g.RefObject = d.RNObject
               WHERE rr.Company = v_company AND rr.RefRecieve = r.RecNo AND hd.RefProcess = ANY (v_processes)
                 AND r.HeadGroup IS NULL
              UNION ALL SELECT r.HeadGroup WHERE r.HeadGroup IS NOT NULL) gs ON true),
    paid AS (
        SELECT r.RefCustomer, NULL::integer AS RefGroup,
               sum(r.Value) FILTER (WHERE r.IndexKind NOT IN (5, 8)) AS SumTotRecieve,
               sum(r.Value) FILTER (WHERE r.IndexKind = 0) AS S0, sum(r.Value) FILTER (WHERE r.IndexKind = 1) AS S1,
               sum(r.Value) FILTER (WHERE r.IndexKind = 2) AS S2, sum(r.Value) FILTER (WHERE r.IndexKind = 3) AS S3,
               sum(r.Value) FILTER (WHERE r.IndexKind = 4) AS S4, sum(r.Value) FILTER (WHERE r.IndexKind = 5) AS S5,
               sum(r.Value) FILTER (WHERE r.IndexKind = 6) AS S6, sum(r.Value) FILTER (WHERE r.IndexKind = 7) AS S7,
               sum(r.Sent) AS XSum, sum(r.Value - r.Sent) FILTER (WHERE r.IndexKind BETWEEN 1 AND 4) AS XRemind
          FROM rcpt r
         WHERE NOT p_by_group
         GROUP BY 1
        UNION ALL
        SELECT r.RefCustomer, r.HeadGroup,
               NULL, sum(r.Value) FILTER (WHERE r.IndexKind = 0), sum(r.Value) FILTER (WHERE r.IndexKind = 1),
               sum(r.Value) FILTER (WHERE r.IndexKind = 2), sum(r.Value) FILTER (WHERE r.IndexKind = 3),
               sum(r.Value) FILTER (WHERE r.IndexKind = 4), sum(r.Value) FILTER (WHERE r.IndexKind = 5),
               sum(r.Value) FILTER (WHERE r.IndexKind = 6), sum(r.Value) FILTER (WHERE r.IndexKind = 7),
               sum(r.Sent), sum(r.Value - r.Sent) FILTER (WHERE r.IndexKind BETWEEN 1 AND 4)
          FROM rcpt r
         WHERE p_by_group AND r.HeadGroup IS NOT NULL
         GROUP BY 1, 2),
    paidgroup AS (
        SELECT r.RefCustomer, CASE WHEN p_by_group THEN r.RefGroup END AS RefGroup,
               sum(r.Value) FILTER (WHERE r.IndexKind NOT IN (5, 8)) AS SumTotRecieve,
               sum(r.CurValue) FILTER (WHERE r.IndexKind NOT IN (5, 8)) AS SumCurReceipt
          FROM rgroup r
         WHERE NOT p_by_group OR r.RefGroup IS NOT NULL
         GROUP BY 1, 2),
    keys AS (
        SELECT s.RefCustomer, s.RefGroup FROM sales s
        UNION SELECT p.RefCustomer, p.RefGroup FROM paid p WHERE NOT p_by_group),
    opening AS (
        SELECT DISTINCT ON (c.RefCustomer) c.RefCustomer, c.Debtor - c.Creditor AS Balance
          FROM Sal.Tbl_CreditCustomer c
         WHERE c.Company = v_company AND NOT p_by_group AND (c.Debtor <> 0 OR c.Creditor <> 0)
         ORDER BY c.RefCustomer, c.Date COLLATE "C" DESC, c.RecNo DESC)
    SELECT c.CustomerCode::varchar, c.RecNo, lf.NameFormal::varchar, go.GroupName::varchar, k.RefGroup,
           coalesce(s.DocCount, 0),
           CASE WHEN v_ctx.Amounts THEN coalesce(s.SumTot, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(s.SumCurTot, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(s.SumRefind, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(s.SumCurRefind, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(s.SumTot, 0) - coalesce(s.SumRefind, 0) + coalesce(o.Balance, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(s.SumCurTot, 0) - coalesce(s.SumCurRefind, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(CASE WHEN p_by_group THEN pg.SumTotRecieve ELSE pd.SumTotRecieve END, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(pg.SumCurReceipt, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(s.SumTot, 0)
                    - coalesce(CASE WHEN p_by_group THEN pg.SumTotRecieve ELSE pd.SumTotRecieve END, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(s.SumCurTot, 0) - coalesce(pg.SumCurReceipt, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(pd.S0, 0) END, CASE WHEN v_ctx.Amounts THEN coalesce(pd.S1, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(pd.S2, 0) END, CASE WHEN v_ctx.Amounts THEN coalesce(pd.S3, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(pd.S4, 0) END, CASE WHEN v_ctx.Amounts THEN coalesce(pd.S5, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(pd.S6, 0) END, CASE WHEN v_ctx.Amounts THEN coalesce(pd.S7, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(pd.XSum, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(pd.XRemind, 0) END
      FROM keys k
      JOIN Sal.Tbl_DefineCustomer c ON c.Company = v_company AND c.RecNo = k.RefCustomer
      JOIN View_Acc_ListFormal lf ON lf.Company = v_company AND lf.RecNo = c.RefFormal
      LEFT JOIN Sal.Tbl_GroupObject go ON go.Company = v_company AND go.RecNo = k.RefGroup
      LEFT JOIN sales s ON s.RefCustomer = k.RefCustomer AND s.RefGroup IS NOT DISTINCT FROM k.RefGroup
      LEFT JOIN paid pd ON pd.RefCustomer = k.RefCustomer AND pd.RefGroup IS NOT DISTINCT FROM k.RefGroup
      LEFT JOIN paidgroup pg ON pg.RefCustomer = k.RefCustomer AND pg.RefGroup IS NOT DISTINCT FROM k.RefGroup
      LEFT JOIN opening o ON o.RefCustomer = k.RefCustomer
     ORDER BY c.CustomerCode, go.GroupName, k.RefGroup;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RecieveAndRefindPerusal(varchar, varchar, integer[], boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_RecieveAndRefindPerusal(varchar, varchar, integer[], boolean) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_RecieveAndRefindPerusal(varchar, varchar, integer[], boolean) IS
    'Receipts and settlements per customer (and goods group) over a period. Called by TForm_Sal_RecieveAndRefindPerusal (sales/reports).';
