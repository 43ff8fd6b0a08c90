-- The receipts window's work on the session's scratch rows, by the tags of p_operation: "{DelTemp}" clears
-- them (and what the user's closed sessions left), "{Fetch}" fills them from receipt p_recno (its rows with
-- their names and rials and the number of a row's treasury document; the documents it settles with what
-- each was paid by this receipt and by all),
-- "{Del}" deletes the receipt (Sal.SP_DeleteRecieveInfo). The amounts of sale documents are left empty for
-- a user without right 3341; documents of hidden processes are not listed.
CREATE OR REPLACE FUNCTION Sal.SP_ListReceiptAndRefined(p_recno integer, p_operation text, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_company integer;
    v_user integer;
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
    v_hidden integer[] := Sal.Fun_HiddenProcesses()::integer[];
    v_base integer;
BEGIN
    v_actor := Clr.Fun_Actor(p_company);
    v_company := v_actor.Company;
    v_user := v_actor.UserID;
    v_base := dbo.Fun_Acc_BaseValuta(v_company);
    IF position('{del}' IN lower(p_operation)) > 0 THEN
        PERFORM Sal.SP_DeleteRecieveInfo(p_recno, v_company);
    END IF;
    IF position('{deltemp}' IN lower(p_operation)) > 0 THEN
        -- The session's rows, and those the user's closed sessions left.
        DELETE FROM Sal.Tbl_TempRecieveInfo t
         WHERE t.Company = v_company AND t.UserID = v_user
           AND (t.SessionPid = pg_backend_pid() OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = t.SessionPid));
        DELETE FROM Sal.Tbl_TempDocumentRefined t
         WHERE t.Company = v_company AND t.UserID = v_user
           AND (t.SessionPid = pg_backend_pid() OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = t.SessionPid));
    END IF;
    IF position('{fetch}' IN lower(p_operation)) > 0
       AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadRecieveInfo h WHERE h.Company = v_company AND h.RecNo = p_recno) THEN
        INSERT INTO Sal.Tbl_TempRecieveInfo (Company, UserID, SessionPid, RecNo, RefRecNo, IndexKind, Kind, Date, Serial,
                                             Series, RefBank, NameBank, ArmName, RefAccount, RNAccountBank, RefCash,
                                             NameCash, CodeValuta, NameValuta, RNValuta, Num, Rate, Rial, Des,
                                             DebtorCreditorId, RefExchange, XDocuemntNo)
        SELECT v_company, v_user, pg_backend_pid(), r.RecNo, r.RefRecNo, r.IndexKind, Sal.Fun_ReceiptKindName(r.IndexKind),
               r.Date, r.Serial, r.Series, r.RefBank, b.NameBank, r.ArmName, r.RefAccount, r.RNAccountBank, r.RefCash,
               c.NameCash, r.RefValuta, v.NameValuta, a.RNValuta, r.Num, r.Rate, round(r.Num * r.Rate, 4), r.Des,
               r.DebtorCreditorId, r.RefExchange, x.DocumentNo
          FROM Sal.Tbl_RecieveInfo r
          LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = r.Company AND b.RecNo = r.RefBank
          LEFT JOIN Tbl_Acc_DefineCash c ON c.Company = r.Company AND c.RecNo = r.RefCash
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = r.Company AND v.CodeValuta = r.RefValuta
          LEFT JOIN Tbl_Acc_DefineAccountBank a ON a.Company = r.Company AND a.RecNo = r.RNAccountBank
          LEFT JOIN Tbl_Exr_HeadDocument x ON x.Company = r.Company AND x.RecNo = r.RefExchange
         WHERE r.Company = v_company AND r.RefRecNo = p_recno
         ORDER BY r.Row, r.RecNo;
        INSERT INTO Sal.Tbl_TempDocumentRefined (Company, UserID, SessionPid, RecNo, TaypeIndex, FormName, ProcessName,
                                                 DocumentNo, DocumentDate, Status, RNValuta, NameValuta, SumTotDoc, SumCur,
                                                 SumTot, SumRemind, SumTotRefined, SumTotRemind)
        SELECT v_company, v_user, pg_backend_pid(), h.RecNo, 1, f.FormName, p.ProcessName, h.DocumentNo::text,
               h.DocumentDate, Sal.Fun_ReceiptStateName(h.RecieptStatusIndex), s.RNValuta, v.NameValuta,
               CASE WHEN v_amounts THEN h.SumTot END, CASE WHEN v_amounts THEN s.CurNum END,
               CASE WHEN v_amounts THEN s.Num END, CASE WHEN v_amounts THEN h.SumTot - s.Num END,
               CASE WHEN v_amounts THEN t.Paid END, CASE WHEN v_amounts THEN h.SumTot - t.Paid END
          FROM (SELECT r.RefSalDoc, sum(r.Num) AS Num, sum(r.CurNum) AS CurNum, min(r.RNValuta) AS RNValuta
                  FROM Sal.Tbl_ReceiptAndRefined r
                 WHERE r.Company = v_company AND r.RefRecNo = p_recno AND r.TaypeIndex = 1
                 GROUP BY r.RefSalDoc) s
          JOIN Sal.Tbl_HeadDocument h ON h.Company = v_company AND h.RecNo = s.RefSalDoc
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
          LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = coalesce(s.RNValuta, v_base)
          LEFT JOIN LATERAL (SELECT sum(q.Num) AS Paid FROM Sal.Tbl_ReceiptAndRefined q
                              WHERE q.Company = v_company AND q.RefSalDoc = h.RecNo AND q.TaypeIndex = 1) t ON true
         WHERE h.RefProcess <> ALL (v_hidden)
         ORDER BY h.DocumentDate, h.RecNo;
        INSERT INTO Sal.Tbl_TempDocumentRefined (Company, UserID, SessionPid, RecNo, TaypeIndex, FormName, DocumentNo,
                                                 DocumentDate, SumTotDoc, SumTot, SumRemind)
        SELECT v_company, v_user, pg_backend_pid(), b.CreditRecNo, 2, ' بدهی ابتدای دوره', '0', h.FiscalYear,
               CASE WHEN v_amounts THEN s.Num END, CASE WHEN v_amounts THEN s.Num END, CASE WHEN v_amounts THEN 0 END
          FROM (SELECT sum(r.Num) AS Num FROM Sal.Tbl_ReceiptAndRefined r
                 WHERE r.Company = v_company AND r.RefRecNo = p_recno AND r.TaypeIndex = 2 HAVING count(*) > 0) s
          JOIN Sal.Tbl_HeadRecieveInfo h ON h.Company = v_company AND h.RecNo = p_recno
          CROSS JOIN LATERAL Sal.Fun_ReceiptBalances(v_company, h.RefCustomer) b;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ListReceiptAndRefined(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ListReceiptAndRefined(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ListReceiptAndRefined IS
    'Clears, fills from a receipt, or deletes the receipt behind, the session''s receipt scratch rows. Called by the receipts window.';
