-- One customer's account turnover behind a row of the receipts report: its documents of the chosen
-- processes (as the report counts them) as debits, one line per document, currency, currency rate and
-- rate (and goods group, with p_group: only that group's rows), and its receipt rows as credits (a
-- clearing of receivables, kind 8, as a debit over all goods; kind 5 never), with the running balance
-- after each line in rials and in currency. Lines run by date, sales before receipts on a date, then by
-- number, so the balance is the same on every run; a missing amount counts as 0 and never blanks the
-- balances after it. Company, hidden processes and amounts as the report's (Sal.Fun_SaleReviewContext,
-- right 3260; without 3341 the lines come without amounts).
DROP FUNCTION IF EXISTS Sal.SP_RecieveAndRefindCircuit(integer, varchar, varchar, integer[], integer);
CREATE FUNCTION Sal.SP_RecieveAndRefindCircuit(p_customer integer, p_start varchar, p_end varchar,
                                               p_processes integer[], p_group integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, ItemTag integer, CustomerCode varchar, NameFormal varchar,
               FormName varchar, DocumentNo integer, DocumentDate varchar, Des varchar, NameValuta varchar,
               CurEqualRate numeric, Debtor numeric, Creditor numeric, vDebtor numeric, vCreditor numeric,
               DebrisDebtor numeric, DebrisCreditor numeric, DebrisVDebtor numeric, DebrisVCreditor numeric,
               RefForm integer, RefProcess integer, FiscalYear varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
    v_company integer;
    v_base integer;
    v_processes integer[];
    v_hidden_accounts integer[];
    v_group integer := nullif(p_group, 0);
BEGIN
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3260], false, '{}'::integer[]);
    v_company := v_ctx.Company;
    v_processes := ARRAY(SELECT DISTINCT x FROM unnest(coalesce(p_processes, '{}')) x
                          WHERE x IS NOT NULL AND x <> ALL (v_ctx.Hidden));
    v_hidden_accounts := CASE WHEN Main.Fun_IsInstallationRole() THEN '{}'::integer[]
                              ELSE Sal.Fun_ReceiptHiddenAccounts() END;
    SELECT v.RecNo INTO v_base FROM dbo.Tbl_Acc_DefineValuta v WHERE v.Company = v_company AND v.CodeValuta = 1;

    RETURN QUERY
    WITH sale AS (
        SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.RefForm, h.RefProcess, h.FiscalYear, f.FormName, d.DRecNo,
               d.RNValuta, d.CurEqualRate AS EqualRate,
               d.CurRate,
               coalesce(d.Qty * d.Rate, 0) + coalesce(b.Plus, 0) - coalesce(b.Minus, 0) AS Amount,
               coalesce(d.Qty * d.CurRate, 0)
                   + (coalesce(b.Plus, 0) - coalesce(b.Minus, 0)) / coalesce(nullif(d.CurEqualRate, 0), 1) AS CurAmount
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
          JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
          LEFT JOIN Sal.Tbl_ProcessForm pf ON pf.Company = h.Company AND pf.RefProcess = h.RefProcess
                                          AND pf.RefForm = h.RefForm
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Sal.Tbl_GroupObjectDetail g ON g.Company = h.Company AND g.RefObject = d.RNObject
                                               AND d.KindOfService = 1
          LEFT JOIN LATERAL (
              SELECT sum(x.AmountBelong) FILTER (WHERE x.IndexType = 1) AS Plus,
                     sum(x.AmountBelong) FILTER (WHERE x.IndexType = 2) AS Minus
                FROM Sal.Tbl_DetailBelong x
               WHERE x.Company = h.Company AND x.RefRecNo = h.RecNo AND x.RefDRecNo = d.DRecNo) b ON true
         WHERE h.Company = v_company AND h.RefCustomer = p_customer AND h.RefProcess = ANY (v_processes)
           AND coalesce(h.IndexStatus, 0) <> 3 AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND (coalesce(p.ShowInvoiceFormInRecieveAndRefind, 0) = 0 AND f.IndexSpecial = 2
                OR p.ShowInvoiceFormInRecieveAndRefind = 1 AND pf.ShowInRecieveAndRefind = 1 AND f.IndexSpecial = 1)
           AND (v_group IS NULL OR g.RefGroup = v_group)),
    lines AS (
        SELECT s.RecNo, 1 AS ItemTag, s.FormName::varchar AS FormName, s.DocumentNo, s.DocumentDate,
               ' بابت فروش'::varchar AS Des, v.NameValuta::varchar AS NameValuta, s.EqualRate,
               sum(s.Amount) AS Debtor, 0::numeric AS Creditor,
               CASE WHEN coalesce(s.CurRate, 0) > 0 THEN sum(s.CurAmount) ELSE 0 END AS vDebtor, 0::numeric AS vCreditor,
               min(s.DRecNo) AS Ord, s.RefForm, s.RefProcess, s.FiscalYear
          FROM sale s
          LEFT JOIN dbo.Tbl_Acc_DefineValuta v ON v.Company = v_company AND v.RecNo = s.RNValuta
         GROUP BY s.RecNo, s.FormName, s.DocumentNo, s.DocumentDate, v.NameValuta, s.EqualRate, s.CurRate,
                  s.RefForm, s.RefProcess, s.FiscalYear
        UNION ALL
        SELECT h.RecNo, 2, Sal.Fun_ReceiptKindName(i.IndexKind), h.DocumentNo, h.DocumentDate, i.Des::varchar,
               v.NameValuta::varchar, i.Rate,
               CASE WHEN i.IndexKind = 8 AND v_group IS NULL THEN i.Num * i.Rate ELSE 0 END,
               CASE WHEN i.IndexKind = 8 AND v_group IS NULL THEN 0 ELSE i.Num * i.Rate END,
               CASE WHEN v.CodeValuta = 1 THEN NULL WHEN i.IndexKind = 8 AND v_group IS NULL THEN i.Num ELSE 0 END,
               CASE WHEN v.CodeValuta = 1 THEN NULL WHEN i.IndexKind = 8 AND v_group IS NULL THEN 0 ELSE i.Num END,
               i.RecNo, NULL::integer, NULL::integer, NULL::varchar
          FROM Sal.Tbl_HeadRecieveInfo h
          JOIN Sal.Tbl_RecieveInfo i ON i.Company = h.Company AND i.RefRecNo = h.RecNo
          LEFT JOIN dbo.Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.CodeValuta = i.RefValuta
         WHERE h.Company = v_company AND h.RefCustomer = p_customer AND i.IndexKind <> 5
           AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND coalesce(i.RNAccountBank <> ALL (v_hidden_accounts), true)
           AND (v_group IS NULL
                OR h.RefGroup = v_group
                OR h.RefGroup IS NULL AND EXISTS (
                       SELECT 1
                         FROM Sal.Tbl_ReceiptAndRefined rr
                         JOIN Sal.Tbl_HeadDocument hd ON hd.Company = v_company AND hd.RecNo = rr.RefSalDoc
                         JOIN Sal.Tbl_DetailDocument d ON d.Company = v_company AND d.RefRecNo = hd.RecNo
                                                      AND d.KindOfService = 1
                         JOIN Sal.Tbl_GroupObjectDetail g ON g.Company = v_company AND g.RefObject = d.RNObject
                        WHERE rr.Company = v_company AND rr.RefRecieve = i.RecNo AND hd.RefProcess = ANY (v_processes)
                          AND g.RefGroup = v_group))),
    run AS (
        SELECT l.*, row_number() OVER w AS Seq,
               sum(coalesce(l.Debtor, 0) - coalesce(l.Creditor, 0)) OVER w AS Bal,
               sum(coalesce(l.vDebtor, 0) - coalesce(l.vCreditor, 0)) OVER w AS VBal
          FROM lines l
        WINDOW w AS (ORDER BY l.DocumentDate COLLATE "C", l.ItemTag, l.DocumentNo, l.RecNo, l.Ord
                     ROWS UNBOUNDED PRECEDING))
    SELECT r.Seq, r.RecNo, r.ItemTag, c.CustomerCode::varchar, lf.NameFormal::varchar, r.FormName, r.DocumentNo,
           r.DocumentDate::varchar, r.Des, r.NameValuta, r.EqualRate,
           CASE WHEN v_ctx.Amounts THEN r.Debtor END, CASE WHEN v_ctx.Amounts THEN r.Creditor END,
           CASE WHEN v_ctx.Amounts THEN r.vDebtor END, CASE WHEN v_ctx.Amounts THEN r.vCreditor END,
           CASE WHEN v_ctx.Amounts THEN greatest(r.Bal, 0) END, CASE WHEN v_ctx.Amounts THEN greatest(-r.Bal, 0) END,
           CASE WHEN v_ctx.Amounts THEN greatest(r.VBal, 0) END, CASE WHEN v_ctx.Amounts THEN greatest(-r.VBal, 0) END,
           r.RefForm, r.RefProcess, r.FiscalYear::varchar
      FROM run r
      JOIN Sal.Tbl_DefineCustomer c ON c.Company = v_company AND c.RecNo = p_customer
      LEFT JOIN View_Acc_ListFormal lf ON lf.Company = v_company AND lf.RecNo = c.RefFormal
     ORDER BY r.Seq;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RecieveAndRefindCircuit(integer, varchar, varchar, integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_RecieveAndRefindCircuit(integer, varchar, varchar, integer[], integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_RecieveAndRefindCircuit(integer, varchar, varchar, integer[], integer) IS
    'One customer''s sales and receipts with running balances behind a receipts report row. Called by TForm_Sal_RecieveAndRefindCircuit (sales/reports).';
