-- Groups the raw voucher lines the build has just written in its transaction (pg_temp.Tmp_Clr_PostRaw, by
-- Clr.SP_CreateDocument or dbo.SP_Buy_CreateDocument) into the session user's review lines
-- (Tbl_Clr_TempAccounting, replaced whole): debit and credit lines apart; tax (role 2, p_checktax),
-- toll (3, p_checktoll) and freight (6, p_checkcost) lines by detail account, cost centre, project,
-- currency, role, document kind and rate; counterpart lines (4, p_indexformal 1) by the same and the
-- account; stock lines (1, p_indexinv 1 warehouse, 2 document, 3 item, 4 all) by the same and the chosen
-- column. Every other line passes as it is; a stock line of an item of no inventory kind is grouped like the
-- others (never dropped). A line keeps a detail account, cost centre or project only where its account
-- asks for that kind, and each line is checked as the ledger will check it (dbo.Fun_Acc_CheckVoucherLine):
-- a failing line is marked "*" with the reason, after its document and row (when the line is one row's)
-- and its account (with the detail kinds it takes, when a detail is missing). Result: the totals of the
-- user's lines.
DROP FUNCTION IF EXISTS Clr.SP_FilterAndSaveDocument(integer, integer, integer, integer, integer, integer);
CREATE FUNCTION Clr.SP_FilterAndSaveDocument(p_company integer, p_indexinv integer, p_indexformal integer,
                                             p_checktax integer, p_checktoll integer, p_checkcost integer)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric)
-- No sorting where hashing serves: the planner counts every raw line a group of its own and sorts them all
-- to group them (bench_posting, a run of 2,000 documents: its 20,000 raw lines grouped in 53 ms sorted
-- against 30 ms hashed).
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp SET enable_sort = off AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    -- (only the builds call it: another option is built again, by the window's refresh)
    IF to_regclass('pg_temp.tmp_clr_postraw') IS NULL THEN
        RAISE EXCEPTION 'the lines are grouped by the build that writes them'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PostRaw');
    -- the session's earlier lines, and those of sessions gone
    PERFORM Acc.SP_ReleaseHolds('Tbl_Clr_TempAccounting', v_actor.Company, v_actor.UserID);

    INSERT INTO Tbl_Clr_TempAccounting
        (Company, UserID, SessionKey, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Des, Debtor, Creditor, CodeValuta,
         NameValuta, VDebtor, VCreditor, CurEqualRate, RNValuta, RNDocument, Error, DesError, RNCellar, RNObject,
         RefRecNo, IndexPrice, IndexKind, DateDetection, NoDetection, RNMoein, RNCostCenter, RNProject, RNOther,
         RNPersona, RNCompany, RNCredibility, RNAccountBank, RNFCellar, RNAsset, RNCash, RNSaleGroupObject,
         RNSaleGroupCustomer, DRNGroupFormal, DRNGroupProjectFormal, DRNGroupCostFormal)
    SELECT v_actor.Company, v_actor.UserID, v_session, m.CodeMoein, CASE WHEN k.Kept THEN f.CodeFormal END,
           CASE WHEN k.Cost THEN cc.CodeCostCenter END, CASE WHEN k.Proj THEN pj.CodeProject END,
           g.Des, g.Debtor, g.Creditor, cv.CodeFormal, cv.NameValuta, g.VDebtor, g.VCreditor, g.CurEqualRate,
           g.RNValuta, g.RNDocument,
           CASE WHEN g.Error IS NOT NULL OR e.Message IS NOT NULL THEN '*' END,
           left(concat_ws(' - ', g.DesError, CASE WHEN e.Message IS NOT NULL THEN
               -- where the ledger's refusal lies: the document and row when the line is one's, and the account
               concat_ws(' ', CASE WHEN g.OneDocument THEN 'سند ' || g.DocumentNo END,
                         CASE WHEN g.OneRow THEN (SELECT 'ردیف ' || d.Row FROM Tbl_Clr_DetailDocument d
                                                     WHERE d.Company = v_actor.Company AND d.DRecNo = g.DRecNo) END,
                         CASE WHEN m.RecNo IS NOT NULL THEN 'حساب ' || concat_ws(' ', m.CodeMoein, m.NameMoein) END)
               || CASE WHEN position('کد تفضیلی' IN e.Message) > 0 AND m.RecNo IS NOT NULL
                       THEN coalesce(' (تفضیلی ' || nullif(Acc.Fun_FormalsMoein(v_actor.Company, m.RecNo), '') || ')', '')
                       ELSE '' END
               || ': ' || btrim(e.Message) END), 1000),
           g.RNCellar, g.RNObject, g.RefRecNo, g.IndexPrice, g.IndexKind, g.DateDetection, g.NoDetection, g.RNMoein,
           CASE WHEN k.Cost THEN g.RNCostCenter END, CASE WHEN k.Proj THEN g.RNProject END,
           x.RNOther, x.RNPersona, x.RNCompany, x.RNCredibility, x.RNAccountBank, x.RNFCellar, x.RNAsset, x.RNCash,
           x.RNSaleGroupObject, x.RNSaleGroupCustomer,
           CASE WHEN k.Kept THEN g.DRNGroupFormal END, CASE WHEN k.Proj THEN g.DRNGroupProjectFormal END,
           CASE WHEN k.Cost THEN g.DRNGroupCostFormal END
      FROM (SELECT r.RNFormal, r.StateFormal, r.RNCostCenter, r.RNProject, r.RNValuta, r.IndexKind, r.RNDocument,
                   r.CurEqualRate,
                   max(r.RNMoein) AS RNMoein, sum(r.Debtor) AS Debtor, sum(r.Creditor) AS Creditor,
                   sum(r.VDebtor) AS VDebtor, sum(r.VCreditor) AS VCreditor,
                   CASE WHEN r.IndexKind = 1 AND p_indexinv = 2 AND r.RNDocument BETWEEN 1081 AND 1160
                             AND count(*) > 0 AND bool_and(r.Grouped)
                        THEN 'بابت قیمت ' || max(r.NameState) || ' ' || coalesce(max(r.NameKind), '') || ' '
                             || max(r.DocumentNo)
                        ELSE max(r.Des) END AS Des,
                   max(r.IndexPrice) AS IndexPrice, max(r.DateDetection) AS DateDetection,
                   max(r.NoDetection) AS NoDetection, max(r.RNCellar) AS RNCellar, max(r.RNObject) AS RNObject,
                   max(r.RefRecNo) AS RefRecNo, max(r.DesError) AS DesError, max(r.Error) AS Error,
                   max(r.DRNGroupFormal) AS DRNGroupFormal, max(r.DRNGroupProjectFormal) AS DRNGroupProjectFormal,
                   max(r.DRNGroupCostFormal) AS DRNGroupCostFormal,
                   -- one row's, one document's line (no distinct count: it would sort every raw line)
                   -- (a pooled raw line's rows run from its first to its last)
                   min(coalesce(r.FirstDRecNo, r.DRecNo)) = max(r.DRecNo) AS OneRow, max(r.DRecNo) AS DRecNo,
                   min(coalesce(r.FirstRefRecNo, r.RefRecNo)) = max(r.RefRecNo) AS OneDocument,
                   max(r.DocumentNo) AS DocumentNo
              FROM (SELECT r.*, r.ctid AS Line,
                           (r.IndexKind = 2 AND p_checktax = 1) OR (r.IndexKind = 3 AND p_checktoll = 1)
                           OR (r.IndexKind = 6 AND p_checkcost = 1) OR (r.IndexKind = 4 AND p_indexformal = 1)
                           OR (r.IndexKind = 1 AND p_indexinv BETWEEN 1 AND 4) AS Grouped
                      FROM pg_temp.Tmp_Clr_PostRaw r) r
             GROUP BY CASE WHEN NOT r.Grouped THEN r.Line END, r.Debtor <> 0, r.RNFormal, r.StateFormal,
                      r.RNCostCenter, r.RNProject, r.RNValuta, r.IndexKind, r.RNDocument, r.CurEqualRate,
                      CASE WHEN NOT r.Grouped OR r.IndexKind IN (1, 4) THEN r.RNMoein END,
                      CASE WHEN r.IndexKind = 1 AND p_indexinv = 3 THEN r.RNObject END,
                      CASE WHEN r.IndexKind = 1 AND p_indexinv = 1 THEN r.RNCellar END,
                      CASE WHEN r.IndexKind = 1 AND p_indexinv = 2 THEN r.RefRecNo END) g
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = v_actor.Company AND m.RecNo = g.RNMoein
      LEFT JOIN View_Acc_ListFormal f ON f.Company = v_actor.Company AND f.RecNo = g.RNFormal
                                     AND f.StateFormal = g.StateFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = v_actor.Company AND cc.RecNo = g.RNCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pj ON pj.Company = v_actor.Company AND pj.RecNo = g.RNProject
      LEFT JOIN Tbl_Acc_DefineValuta cv ON cv.Company = v_actor.Company AND cv.RecNo = g.RNValuta
     CROSS JOIN LATERAL (SELECT position('{' || g.StateFormal || '}' IN coalesce(m.Formal, '')) > 0 AS Kept,
                                position('{4}' IN coalesce(m.Formal, '')) > 0 AS Cost,
                                position('{5}' IN coalesce(m.Formal, '')) > 0 AS Proj) k
     -- The detail account in the place of its kind, in a level of its own (OFFSET 0): flattened, the check
     -- took in its ten expressions at each of its reads, which cost the statement's planning 0.4-0.7 ms.
     CROSS JOIN LATERAL (SELECT CASE WHEN g.StateFormal = 1 AND k.Kept THEN g.RNFormal END AS RNOther,
                                CASE WHEN g.StateFormal = 2 AND k.Kept THEN g.RNFormal END AS RNPersona,
                                CASE WHEN g.StateFormal = 3 AND k.Kept THEN g.RNFormal END AS RNCompany,
                                CASE WHEN g.StateFormal = 6 AND k.Kept THEN g.RNFormal END AS RNCredibility,
                                CASE WHEN g.StateFormal = 7 AND k.Kept THEN g.RNFormal END AS RNAccountBank,
                                CASE WHEN g.StateFormal = 9 AND k.Kept THEN g.RNFormal END AS RNFCellar,
                                CASE WHEN g.StateFormal = 10 AND k.Kept THEN g.RNFormal END AS RNAsset,
                                CASE WHEN g.StateFormal = 11 AND k.Kept THEN g.RNFormal END AS RNCash,
                                CASE WHEN g.StateFormal = 12 AND k.Kept THEN g.RNFormal END AS RNSaleGroupObject,
                                CASE WHEN g.StateFormal = 13 AND k.Kept THEN g.RNFormal END AS RNSaleGroupCustomer
                         OFFSET 0) x
     CROSS JOIN LATERAL (SELECT dbo.Fun_Acc_CheckVoucherLine(
                                    m.Formal, m.RecNo IS NOT NULL, 112, g.Des,
                                    x.RNOther, x.RNPersona, x.RNCompany, x.RNCredibility, x.RNAccountBank,
                                    x.RNFCellar, x.RNAsset, x.RNCash, x.RNSaleGroupObject, x.RNSaleGroupCustomer,
                                    CASE WHEN k.Cost THEN g.RNCostCenter END, CASE WHEN k.Proj THEN g.RNProject END,
                                    g.RNValuta, g.Debtor, g.Creditor, g.VDebtor, g.VCreditor, g.CurEqualRate)
                                AS Message) e
     ORDER BY g.IndexKind, g.RNDocument, g.Creditor, g.Debtor, g.RefRecNo, g.RNMoein;

    RETURN QUERY SELECT coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) FROM Tbl_Clr_TempAccounting t
                  WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_FilterAndSaveDocument(integer, integer, integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_FilterAndSaveDocument IS
    'Groups the session user''s raw warehouse voucher lines into the review lines by the posting options; the contract is in the file''s head. Called by Clr.SP_BuildPosting and dbo.SP_Buy_BuildPosting.';
