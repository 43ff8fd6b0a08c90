-- What a receipt of customer p_customer may settle, for the documents' picker: the customer's settleable
-- documents of the session's company that still owe something (rounded to rials), and the opening debt
-- while some of it is unsettled (TaypeIndex 2, RecNo the credit entry), less those already among the
-- session's scratch documents. Amounts only for a user with right 3341; hidden processes left out.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptDocuments(p_customer integer, p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, TaypeIndex integer, ProcessName varchar, MethodName varchar, FormName varchar,
               DocumentNo varchar, Status varchar, DocumentDate varchar, SumTotDoc numeric, SumTot numeric,
               RNValuta integer, NameValuta varchar, SumCur numeric, SumCurNum numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_company integer;
    v_user integer;
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
    v_balances record;
    v_start varchar;
BEGIN
    v_actor := Clr.Fun_Actor(p_company);
    v_company := v_actor.Company;
    v_user := v_actor.UserID;
    SELECT * INTO v_balances FROM Sal.Fun_ReceiptBalances(v_company, p_customer);
    RETURN QUERY
    SELECT * FROM (
        SELECT d.RecNo, 1 AS TaypeIndex, p.ProcessName::varchar, m.MethodName::varchar, f.FormName::varchar,
               d.DocumentNo::varchar, Sal.Fun_ReceiptStateName(d.RecieptStatusIndex), d.DocumentDate,
               CASE WHEN v_amounts THEN d.SumTot END, CASE WHEN v_amounts THEN d.Settled END,
               l.RNValuta, v.NameValuta::varchar, CASE WHEN v_amounts THEN l.SumCur END,
               CASE WHEN v_amounts THEN d.SettledCur END
          FROM Sal.Fun_ReceiptDebts(v_company, p_customer) d
          JOIN Sal.Tbl_HeadDocument h ON h.Company = v_company AND h.RecNo = d.RecNo
          LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = v_company AND p.RecNo = d.RefProcess
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = v_company AND f.RecNo = d.RefForm
          LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = v_company AND m.RecNo = h.RefSaleMethod
          LEFT JOIN LATERAL (SELECT (SELECT x.RNValuta FROM Sal.Tbl_DetailDocument x
                                      WHERE x.Company = v_company AND x.RefRecNo = d.RecNo ORDER BY x.Row, x.DRecNo LIMIT 1) AS RNValuta,
                                    (SELECT sum(x.CurRate * x.Qty) FROM Sal.Tbl_DetailDocument x
                                      WHERE x.Company = v_company AND x.RefRecNo = d.RecNo) AS SumCur) l ON true
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = v_company AND v.RecNo = l.RNValuta
         WHERE round(d.SumTot, 0) > round(d.Settled, 0)
        UNION ALL
        SELECT v_balances.CreditRecNo, 2, ''::varchar, NULL::varchar, ' بدهی ابتدای دوره'::varchar, '0'::varchar,
               NULL::varchar, (SELECT y.StartFiscalYear FROM Tbl_Main_DefineFiscalYear y
                                WHERE y.Company = v_company ORDER BY y.StartFiscalYear COLLATE "C" LIMIT 1)::varchar,
               CASE WHEN v_amounts THEN v_balances.OpeningDebt END, CASE WHEN v_amounts THEN v_balances.OpeningDebt END,
               NULL::integer, NULL::varchar, NULL::numeric, 0::numeric
         WHERE round(v_balances.OpeningDebt, 0) > 0) c
     WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_TempDocumentRefined t
                        WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid()
                          AND t.TaypeIndex = c.TaypeIndex AND (c.TaypeIndex = 2 OR t.RecNo = c.RecNo))
     ORDER BY c.DocumentDate COLLATE "C", c.RecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReceiptDocuments(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReceiptDocuments(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReceiptDocuments IS
    'Documents and opening debt a customer''s receipt may settle, not yet chosen in the session. Called by the receipts window''s documents picker.';
