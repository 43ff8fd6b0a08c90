-- Rebuilds the accounting articles of a stored treasury document from its lines, in the caller's transaction
-- (the document's save): cash receipts (201) and payments (202), bank advices (200), issued cheques and
-- their steps (203 to 206), received cheques (207) and their later steps (208 to 215, 218, 219), and
-- guarantee letters (220 to 229, Exr.SP_WarrantyArticles) get their
-- articles from the operation accounts, the
-- counter accounts of Tbl_Exr_OperationMoein and the description templates of Exr.Tbl_DesAccounting
-- (rendered, never run); every other kind loses its articles. Each article keeps only the references,
-- currency and follow-up its account takes. The document becomes temporary (3) when every article is
-- complete and the sums balance; a temporary document whose new articles are not complete becomes confirmed
-- (1), since state 3 promises complete, balanced articles.
-- p_user: the acting user (0 for the installation role), whose person is the cashier of cash documents.
-- Result: empty, or the first incomplete article's message, or which counter account a one-sided document lacks.
DROP FUNCTION IF EXISTS Exr.SP_AutoSendAccountingDocuments(integer, integer, integer);
CREATE FUNCTION Exr.SP_AutoSendAccountingDocuments(p_company integer, p_recno integer, p_user integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h Tbl_Exr_HeadDocument%ROWTYPE;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_box integer;
    v_cashier integer;
    v_cashiergroup integer;
    v_group integer;
    v_ascash integer;
    v_count integer;
    v_key integer;
    v_message text;
    v_debit numeric;
    v_credit numeric;
    -- Received notes (237 to 245) book as the received cheques' steps 30 kinds below them, on the notes'
    -- operations (Exr.Fun_NoteOperation).
    v_note boolean;
    v_kind integer;
BEGIN
    SELECT * INTO h FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno;
    v_note := h.IndexDocument BETWEEN 237 AND 245;
    -- Issued notes (233 to 236) book as the issued cheques' steps 30 kinds below them.
    v_kind := h.IndexDocument - CASE WHEN h.IndexDocument BETWEEN 233 AND 245 THEN 30 ELSE 0 END;
    DELETE FROM Tbl_Exr_DetailAccounting a WHERE a.Company = p_company AND a.RefRecNo = p_recno;
    -- An opening document (Established) holds what came before the system: it has no articles.
    IF h.IndexDocument IS NULL OR h.Established = 1
       OR h.IndexDocument NOT IN (200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215,
                                  218, 219, 220, 221, 222, 225, 226, 227, 228, 229, 233, 234, 235, 236, 237, 238,
                                  239, 240, 241, 242, 243, 244, 245) THEN
        UPDATE Tbl_Exr_HeadDocument d SET IndexState = 1
         WHERE d.Company = p_company AND d.RecNo = p_recno AND d.IndexState = 3;
        RETURN '';
    END IF;

    SELECT c.RecNo INTO v_box FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.CodeCash = h.CodeCash;
    SELECT u.RNPersona INTO v_cashier FROM Tbl_Main_DefineUser u WHERE u.Company = p_company AND u.UserID = p_user;
    -- The installation role (or a user without a person) books the box's cashier of the document's date.
    SELECT c.RNPersona, g.RecNo INTO v_cashier, v_cashiergroup
      FROM Tbl_Acc_DefineCashier c
      LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND g.RecNo = c.RNGroupFormal
     WHERE c.Company = p_company AND c.RefCash = v_box
       AND (c.RNPersona = v_cashier OR (v_cashier IS NULL AND c.StartDate <= h.DocumentDate
                                        AND (btrim(coalesce(c.EndDate, ''), ' /') = ''
                                             OR c.EndDate >= h.DocumentDate)))
     ORDER BY c.RNPersona = v_cashier DESC, c.NoOrder
     LIMIT 1;
    SELECT g.RecNo INTO v_group FROM Tbl_Acc_DefineGroupFormal g
     WHERE g.Company = p_company AND g.RecNo = h.RNGroupFormal;
    SELECT p.RecNo INTO v_ascash FROM Tbl_Acc_DefinePersona p WHERE p.Company = p_company AND p.AsCash = 1;

    -- The document's lines with what every kind reads of them.
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_AutoLines;
    CREATE TEMP TABLE Tmp_Exr_AutoLines ON COMMIT DROP AS
    SELECT d.DRecNo, d.Row AS LineRow, d.Num, d.RateValuta, d.WageNum AS Fee, d.Rial, d.Des, d.Serial::text AS Serial,
           d.Series, d.Date, d.InferiorNo, d.NumberAccount, d.AdvertRecNo, d.RNMoein AS LineMoein,
           d.Id_OperationConsts AS LineOperation, d.DRNAccountBank AS OwnBank, d.DRNGroupFormal AS LineGroup,
           d.DRNBankAccount AS CounterBank, d.DRNCash AS CounterCash, d.DRNBank,
           coalesce(d.DRNPersona, h.RNPersona) AS Persona, coalesce(d.DRNCompany, h.RNCompany) AS PartyCompany,
           coalesce(d.DRNValuta, h.RNValuta, v_base) AS Valuta,
           coalesce(h.RNValuta, d.DRNValuta, v_base) AS CounterValuta,
           (SELECT c.RecNo FROM Tbl_Acc_DefineCostCenter c
             WHERE c.Company = p_company AND c.CodeCostCenter = d.CodeAccount LIMIT 1) AS CostCenter,
           -- A bank advice's line from the window holds its branch's code there, not a project's: only an
           -- imported line (operation 2) names its project.
           (SELECT p.RecNo FROM Tbl_Acc_DefineProject p
             WHERE p.Company = p_company AND p.CodeProject = d.CodeArm
               AND NOT (h.IndexDocument = 200 AND d.Id_OperationConsts IS DISTINCT FROM 2) LIMIT 1) AS Project
      FROM Tbl_Exr_DetailDocument d
     WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    ALTER TABLE pg_temp.Tmp_Exr_AutoLines ADD COLUMN Other boolean, ADD COLUMN Party integer,
        ADD COLUMN StateFormal integer, ADD COLUMN NameFormal text, ADD COLUMN CodeFormal text,
        ADD COLUMN Amount numeric, ADD COLUMN Item integer, ADD COLUMN FeeUnits numeric;
    -- The counter party: the first set of person, company, counter bank account, own bank account, box.
    UPDATE pg_temp.Tmp_Exr_AutoLines l
       SET Other = l.Valuta IS DISTINCT FROM v_base,
           Party = coalesce(l.Persona, l.PartyCompany, l.CounterBank,
                            CASE WHEN h.IndexDocument = 200 AND h.IndexKind = 1 THEN l.OwnBank END, l.CounterCash),
           Fee = coalesce(l.Fee, 0),
           Amount = CASE WHEN h.IndexDocument = 200 THEN round(l.Rial + coalesce(l.Fee, 0))
                         WHEN h.IndexDocument IN (207, 237) THEN trunc(l.Rial) ELSE round(l.Rial) END;
    -- A bank advice's fee is in rials: in a foreign account it takes its worth in the account's units.
    UPDATE pg_temp.Tmp_Exr_AutoLines l
       SET FeeUnits = CASE WHEN l.Valuta IS DISTINCT FROM v_base THEN round(l.Fee / nullif(l.RateValuta, 0), 4)
                           ELSE l.Fee END;
    UPDATE pg_temp.Tmp_Exr_AutoLines l SET StateFormal = f.StateFormal, NameFormal = f.NameFormal,
                                          CodeFormal = f.CodeFormal
      FROM View_Acc_ListFormal f WHERE f.Company = p_company AND f.RecNo = l.Party;
    -- The later steps of a received cheque describe its drawer.
    UPDATE pg_temp.Tmp_Exr_AutoLines l SET StateFormal = f.StateFormal, NameFormal = f.NameFormal,
                                          CodeFormal = f.CodeFormal
      FROM Tbl_Exr_DetailDocument r
      JOIN Tbl_Exr_HeadDocument rh ON rh.Company = r.Company AND rh.RecNo = r.RefRecNo
                                  AND rh.IndexDocument = CASE WHEN v_note THEN 237 ELSE 207 END
      JOIN View_Acc_ListFormal f ON f.Company = r.Company
                                AND f.RecNo = coalesce(rh.RNPersona, r.DRNPersona, rh.RNCompany, r.DRNCompany)
     WHERE v_kind BETWEEN 208 AND 219 AND r.Company = p_company AND r.Serial = l.Serial::bigint
       AND r.Series = l.Series;
    -- A withdrawal to another bank account moves that account's currency.
    UPDATE pg_temp.Tmp_Exr_AutoLines l SET CounterValuta = coalesce(b.RNValuta, l.CounterValuta)
      FROM Tbl_Acc_DefineAccountBank b
     WHERE h.IndexDocument = 200 AND h.IndexKind = 1 AND b.Company = p_company AND b.RecNo = l.CounterBank;

    -- Description item of each line: the kind's, or for bank advices the first matching case.
    UPDATE pg_temp.Tmp_Exr_AutoLines l
       SET Item = CASE h.IndexDocument
                      WHEN 201 THEN CASE WHEN h.IndexKind1 = 4 THEN 58 ELSE 1 END
                      WHEN 202 THEN CASE WHEN h.IndexKind1 = 4 THEN 59 ELSE 2 END
                      WHEN 207 THEN CASE WHEN l.LineOperation = 11 THEN 17 ELSE 16 END
                      WHEN 208 THEN CASE h.IndexKind WHEN 1 THEN 18 WHEN 2 THEN 19 WHEN 3 THEN 20 ELSE 61 END
                      WHEN 209 THEN 21 WHEN 210 THEN 22 WHEN 211 THEN 23 WHEN 212 THEN 24 WHEN 213 THEN 25
                      WHEN 214 THEN 26 WHEN 215 THEN 27 WHEN 218 THEN 62 WHEN 219 THEN 63
                      WHEN 203 THEN CASE l.LineOperation WHEN 8 THEN 12 WHEN 6 THEN 52 ELSE 9 + h.IndexKind END
                      WHEN 204 THEN 13 WHEN 205 THEN 14 WHEN 206 THEN 15
                      WHEN 233 THEN 28 + h.IndexKind WHEN 234 THEN 32 WHEN 235 THEN 33 WHEN 236 THEN 34
                      WHEN 237 THEN CASE WHEN l.LineOperation = 20 THEN 36 ELSE 55 END
                      WHEN 238 THEN 36 + h.IndexKind
                      WHEN 239 THEN 40 WHEN 240 THEN 41 WHEN 241 THEN 42 WHEN 242 THEN 43 WHEN 243 THEN 44
                      WHEN 244 THEN 45 WHEN 245 THEN 46
                      ELSE CASE WHEN h.IndexKind = 0 AND coalesce(l.Persona, l.PartyCompany) IS NOT NULL THEN 3
                                WHEN h.IndexKind = 0 AND (l.CounterBank IS NOT NULL OR l.Fee > 0) THEN 4
                                WHEN h.IndexKind = 1 AND coalesce(l.Persona, l.PartyCompany) IS NOT NULL THEN 5
                                WHEN h.IndexKind = 1 AND l.CounterBank IS NOT NULL THEN 7
                                WHEN h.IndexKind1 = 4 THEN 57
                                WHEN h.IndexKind = 1 AND l.CounterCash IS NOT NULL THEN 8
                                WHEN h.IndexKind = 1 AND l.Fee > 0 THEN 6
                           END
                  END;

    -- The articles, in line order and within a line in the order they are made (Seq).
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_AutoArticles;
    CREATE TEMP TABLE Tmp_Exr_AutoArticles ON COMMIT DROP AS
    SELECT a.*, 0 AS LineRow, 0 AS Seq, 0 AS Item, true AS IsDebit, false AS Required
      FROM Tbl_Exr_DetailAccounting a WITH NO DATA;

    IF h.IndexDocument IN (201, 202) THEN
        -- The cash side names the box too, for a cash account kept by box rather than by cashier.
        INSERT INTO pg_temp.Tmp_Exr_AutoArticles (LineRow, Seq, Item, IsDebit, Required, RefDRecNo,
                                                  Id_OperationConsts, RNMoein, RNPersona, RNCompany, RNCash,
                                                  DRNGroupFormal, RNValuta, RNCostcenter, RNProject, CurEqualRate,
                                                  Debtor, Creditor, VDebtor, VCreditor)
        SELECT l.LineRow, s.Seq, l.Item, s.IsDebit, s.Required, l.DRecNo, s.Operation, s.Moein, s.Persona,
               s.PartyCompany, CASE WHEN s.Seq = 1 THEN v_box END, s.GroupFormal, l.Valuta, l.CostCenter,
               l.Project, l.RateValuta,
               CASE WHEN s.IsDebit THEN l.Amount ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE l.Amount END,
               CASE WHEN s.IsDebit THEN l.Num ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE l.Num END
          FROM pg_temp.Tmp_Exr_AutoLines l
         CROSS JOIN LATERAL (
               -- The cash side.
               SELECT 1 AS Seq, h.IndexDocument = 201 AS IsDebit, true AS Required,
                      CASE WHEN h.IndexDocument = 201 THEN 0 ELSE 1 END AS Operation,
                      coalesce(dbo.Fun_Exr_GetOperationsMoein(p_company, CASE WHEN h.IndexDocument = 201 THEN 0
                                                                              ELSE 1 END, 1, 0, l.Valuta),
                               dbo.Fun_Exr_GetOperationsMoein(p_company, CASE WHEN h.IndexDocument = 201 THEN 0
                                                                              ELSE 1 END, 1, 1, l.Valuta)) AS Moein,
                      v_cashier AS Persona, NULL::integer AS PartyCompany, v_cashiergroup AS GroupFormal
               UNION ALL
               -- A currency revaluation's other side.
               SELECT 2, h.IndexDocument = 202, true, 35,
                      coalesce(dbo.Fun_Exr_GetOperationsMoein(p_company, 35, 1, 0, l.Valuta),
                               dbo.Fun_Exr_GetOperationsMoein(p_company, 35, 1, 1, l.Valuta)),
                      v_cashier, NULL, NULL
                WHERE h.IndexKind1 = 4
               UNION ALL
               -- The counter party of a receipt based on another document: the account that document booked
               -- for the same person under operation 0.
               SELECT 3, false, false, 0,
                      coalesce((SELECT a.RNMoein FROM Tbl_Exr_DetailAccounting a
                                 WHERE a.Company = p_company AND a.RefRecNo = l.AdvertRecNo
                                   AND a.Id_OperationConsts = 0 AND a.RNPersona = l.Persona
                                 ORDER BY a.Row LIMIT 1),
                               dbo.Fun_Exr_GetOperationsMoein(p_company, 0, 1, 1, l.Valuta)),
                      CASE WHEN l.StateFormal = 2 THEN l.Persona END, CASE WHEN l.StateFormal = 3 THEN l.PartyCompany END,
                      v_group
                WHERE h.IndexDocument = 201 AND h.IndexKind1 <> 4 AND coalesce(h.IndexBase, 0) IN (4, 5)
               UNION ALL
               -- Any other counter party: the counter account of receipts or payments in its currency kind.
               SELECT 3, h.IndexDocument = 202, false, o.Id, o.RNMoein,
                      CASE WHEN h.IndexDocument = 202 OR l.StateFormal = 2 THEN l.Persona END,
                      CASE WHEN h.IndexDocument = 202 OR l.StateFormal = 3 THEN l.PartyCompany END, v_group
                 FROM Tbl_Exr_OperationMoein o
                WHERE h.IndexKind1 <> 4 AND NOT (h.IndexDocument = 201 AND coalesce(h.IndexBase, 0) IN (4, 5))
                  AND o.Company = p_company
                  AND o.Id = CASE WHEN h.IndexDocument = 201 THEN 500 ELSE 502 END + CASE WHEN l.Other THEN 1 ELSE 0 END) s
         WHERE s.Required OR s.Moein IS NOT NULL;
    ELSIF h.IndexDocument BETWEEN 220 AND 229 THEN
        PERFORM Exr.SP_WarrantyArticles(p_company, h);
    ELSIF v_kind = 207 THEN
        INSERT INTO pg_temp.Tmp_Exr_AutoArticles (LineRow, Seq, Item, IsDebit, Required, RefDRecNo,
                                                  Id_OperationConsts, RNMoein, RNPersona, RNCompany,
                                                  DRNGroupFormal, RNValuta, Serial, Date, CurEqualRate, Debtor,
                                                  Creditor, VDebtor, VCreditor)
        SELECT l.LineRow, s.Seq, s.Item, s.IsDebit, s.Required, l.DRecNo, s.Operation, s.Moein, h.RNPersona,
               h.RNCompany, v_group, l.Valuta, l.Serial, l.Date, l.RateValuta,
               CASE WHEN s.IsDebit THEN l.Amount ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE l.Amount END,
               CASE WHEN s.IsDebit THEN l.Num ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE l.Num END
          FROM pg_temp.Tmp_Exr_AutoLines l
         CROSS JOIN LATERAL (
               SELECT 1 AS Seq, true AS IsDebit, true AS Required, l.LineOperation AS Operation,
                      l.LineMoein AS Moein, l.Item
               UNION ALL
               SELECT 2, false, true, Exr.Fun_NoteOperation(26, v_note),
                      dbo.Fun_Exr_GetOperationsMoein(p_company, Exr.Fun_NoteOperation(26, v_note), 1, 1, l.Valuta),
                      CASE WHEN v_note THEN 36 ELSE 17 END
                WHERE l.LineOperation IN (11, 20)
               UNION ALL
               -- An ordinary note's payer on the receipts' counter account, as a commercial cheque's.
               SELECT 2, false, false, o.Id, o.RNMoein, CASE WHEN v_note THEN 55 ELSE 16 END
                 FROM Tbl_Exr_OperationMoein o
                WHERE l.LineOperation IN (9, 10, 19) AND l.LineMoein IS NOT NULL AND o.Company = p_company
                  AND o.Id = CASE WHEN l.LineOperation = 10 THEN 512 ELSE 511 END
                             + CASE WHEN l.Other THEN 4 ELSE 0 END) s
         WHERE l.LineOperation IN (9, 10, 11, 19, 20) AND (s.Required OR s.Moein IS NOT NULL);
    ELSIF v_kind IN (208, 209, 210, 211, 212, 213, 214, 215, 218, 219) THEN
        -- The later steps of received cheques: each line's cheque (its receipt R and the line it continues,
        -- P), where it stands before the step (Stand: the receipt's account; after a guarantee made ordinary
        -- the commercial or non-commercial cheques' account; after it came back, 14; after a hand-over, the
        -- hand-over's account with its party), its drawer, and whether it is an ordinary cheque (Kind 0
        -- commercial, 1 not, null for a guarantee). Debit before credit; a step whose sides would not balance
        -- gets its counter line (211: the third party on 517; 214: the drawer on the receipts' counter account
        -- 511 or 512, 515 or 516 in another currency; 215 of an ordinary cheque: the drawer on the same).
        INSERT INTO pg_temp.Tmp_Exr_AutoArticles (LineRow, Seq, Item, IsDebit, Required, RefDRecNo,
                                                  Id_OperationConsts, RNMoein, RNPersona, RNCompany,
                                                  RNAccountBank, DRNGroupFormal, RNValuta, Serial, Date,
                                                  CurEqualRate, Debtor, Creditor, VDebtor, VCreditor)
        SELECT l.LineRow, s.Seq, l.Item, s.IsDebit, true, l.DRecNo, Exr.Fun_NoteOperation(s.Operation, v_note),
               coalesce(s.Moein, Exr.Fun_OperationAccount(p_company, Exr.Fun_NoteOperation(s.Operation, v_note),
                                                          l.Valuta)),
               s.Persona, s.PartyCompany, s.Bank, s.GroupFormal, l.Valuta, l.Serial, l.Date, l.RateValuta,
               CASE WHEN s.IsDebit THEN l.Amount ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE l.Amount END,
               CASE WHEN s.IsDebit THEN l.Num ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE l.Num END
          FROM pg_temp.Tmp_Exr_AutoLines l
         CROSS JOIN LATERAL (
               SELECT r.Id_OperationConsts AS Operation, r.RNMoein AS Moein,
                      coalesce(rh.RNPersona, r.DRNPersona) AS Persona, coalesce(rh.RNCompany, r.DRNCompany) AS PartyCompany,
                      rh.RNGroupFormal AS GroupFormal
                 FROM Tbl_Exr_DetailDocument r
                 JOIN Tbl_Exr_HeadDocument rh ON rh.Company = r.Company AND rh.RecNo = r.RefRecNo
                WHERE r.Company = p_company AND rh.IndexDocument = CASE WHEN v_note THEN 237 ELSE 207 END
                  AND r.Serial = l.Serial::bigint AND r.Series = l.Series
                ORDER BY r.DRecNo LIMIT 1) r
         CROSS JOIN LATERAL (
               SELECT ph.IndexDocument - (h.IndexDocument - v_kind) AS Kind, ph.IndexKind, ph.RNPersona, ph.RNCompany, ph.RNAccountBank_Formal,
                      ph.RNGroupFormal
                 FROM Tbl_Exr_DetailDocument p
                 JOIN Tbl_Exr_HeadDocument ph ON ph.Company = p.Company AND ph.RecNo = p.RefRecNo
                WHERE p.Company = p_company AND p.DRecNo = l.AdvertRecNo) p
         CROSS JOIN LATERAL (
               SELECT CASE r.Operation WHEN 9 THEN 0 WHEN 10 THEN 1 WHEN 19 THEN 0
                           ELSE (SELECT kh.IndexKind FROM Tbl_Exr_DetailDocument k
                                   JOIN Tbl_Exr_HeadDocument kh ON kh.Company = k.Company AND kh.RecNo = k.RefRecNo
                                  WHERE k.Company = p_company AND kh.IndexDocument = 214 + (h.IndexDocument - v_kind)
                                    AND k.Serial = l.Serial::bigint AND k.Series = l.Series
                                  ORDER BY k.DRecNo DESC LIMIT 1) END AS Kind) o
         CROSS JOIN LATERAL (
               SELECT CASE WHEN p.Kind = 207 THEN r.Operation
                           WHEN p.Kind = 214 THEN 9 + p.IndexKind
                           WHEN p.Kind = 208 THEN CASE p.IndexKind WHEN 1 THEN 12 WHEN 2 THEN 517 WHEN 3 THEN 15
                                                                   ELSE 518 END
                           ELSE 14 END AS Operation,
                      CASE WHEN p.Kind = 207 THEN r.Moein END AS Moein,
                      CASE WHEN p.Kind = 208 THEN p.RNPersona ELSE r.Persona END AS Persona,
                      CASE WHEN p.Kind = 208 THEN p.RNCompany ELSE r.PartyCompany END AS PartyCompany,
                      CASE WHEN p.Kind = 208 THEN p.RNAccountBank_Formal END AS Bank,
                      CASE WHEN p.Kind = 208 THEN p.RNGroupFormal ELSE r.GroupFormal END AS GroupFormal) st
         CROSS JOIN LATERAL (
               SELECT 511 + o.Kind + CASE WHEN l.Other THEN 4 ELSE 0 END AS Operation) rc
         CROSS JOIN LATERAL (
               -- The hand-over's debit: the party it goes to, on the account of its way.
               SELECT 1 AS Seq, true AS IsDebit,
                      CASE h.IndexKind WHEN 1 THEN 12 WHEN 2 THEN 517 WHEN 3 THEN 15 ELSE 518 END AS Operation,
                      NULL::integer AS Moein, h.RNPersona AS Persona, h.RNCompany AS PartyCompany,
                      h.RNAccountBank_Formal AS Bank, h.RNGroupFormal AS GroupFormal
                WHERE v_kind = 208
               UNION ALL
               -- The debit of an outcome: collected (13 at the bank, 2 the lawyer's collection in the
               -- company's account, 38 by the debt buyer), or came back (14, against the drawer).
               SELECT 1, true, CASE v_kind WHEN 209 THEN 13 WHEN 212 THEN 2 WHEN 218 THEN 38 ELSE 14 END,
                      NULL, CASE WHEN v_kind IN (209, 218) THEN h.RNPersona
                                 WHEN v_kind <> 212 THEN r.Persona END,
                      CASE WHEN v_kind IN (209, 218) THEN h.RNCompany
                           WHEN v_kind <> 212 THEN r.PartyCompany END,
                      CASE v_kind WHEN 209 THEN h.RNAccountBank_Formal WHEN 212 THEN h.RNAccountBank END,
                      CASE v_kind WHEN 209 THEN h.RNGroupFormal WHEN 212 THEN h.RNGroupFormal1
                                           WHEN 218 THEN NULL ELSE r.GroupFormal END
                WHERE v_kind IN (209, 210, 211, 212, 213, 218, 219)
               UNION ALL
               -- Where the cheque stood: credited by the step (a hand-over's party on an outcome).
               SELECT 2, false, st.Operation, st.Moein, st.Persona, st.PartyCompany, st.Bank, st.GroupFormal
                WHERE v_kind IN (208, 209, 210, 211, 212, 213, 218, 219)
               UNION ALL
               -- A guarantee made ordinary: out of the guarantee accounts into the ordinary cheques.
               SELECT 1, false, st.Operation, st.Moein, r.Persona, r.PartyCompany, NULL, r.GroupFormal
                WHERE v_kind IN (214, 215)
               UNION ALL
               SELECT 2, true, 26, NULL, r.Persona, r.PartyCompany, NULL, r.GroupFormal
                WHERE v_kind = 214 OR (v_kind = 215 AND st.Operation IN (11, 20))
               UNION ALL
               SELECT 3, true, 9 + h.IndexKind, NULL, r.Persona, r.PartyCompany, NULL, NULL
                WHERE v_kind = 214
               UNION ALL
               -- The counter lines: the drawer owes the cheque's amount again (215) or now owes it as an
               -- ordinary cheque's (214).
               SELECT 4, false, rc.Operation, NULL, r.Persona, r.PartyCompany, NULL, r.GroupFormal
                WHERE v_kind = 214
               UNION ALL
               SELECT 2, true, rc.Operation, NULL, r.Persona, r.PartyCompany, NULL, r.GroupFormal
                WHERE v_kind = 215 AND st.Operation NOT IN (11, 20)) s;
    ELSIF v_kind IN (203, 204, 205, 206) THEN
        -- Issued cheques: each line's cheque, its issue line I (the line itself for an issue) and issue header
        -- with the payee P, the drawing account and the way it was paid (IndexKind: 0 to the payee, 1 to
        -- another account of the company, 2 to a cash box through the person standing for the cash). The
        -- issue credits its operation's account (the drawing account for a current-dated cheque) and debits
        -- the payee on the operation's counter account (508, 509, 510; 2 and 0 for the transfers); a guarantee
        -- cheque the other way round, against 25. The due date debits where the cheque stood (its term account
        -- once made ordinary) and credits the bank; a guarantee made ordinary undoes the guarantee and books
        -- the term cheque; a return undoes the issue, against the receiver. A note issue (233) books as a
        -- cheque issue on its own operations (16 dated, 17 term, 18 guarantee against 27); to the payee
        -- only a dated or term note's credit, its other side left to the article editor. The notes' later
        -- steps (234 to 236) book as the cheques' on the notes' operations (17 term, 16 dated, 27 the
        -- guarantee's counter side); made ordinary, the term note's other side is left to the editor as at its
        -- issue, and so is a returned ordinary note's.
        INSERT INTO pg_temp.Tmp_Exr_AutoArticles (LineRow, Seq, Item, IsDebit, Required, RefDRecNo,
                                                  Id_OperationConsts, RNMoein, RNPersona, RNCompany,
                                                  RNAccountBank, RNCash, DRNGroupFormal, RNValuta, Serial, Date,
                                                  CurEqualRate, Debtor, Creditor, VDebtor, VCreditor)
        SELECT l.LineRow, s.Seq, l.Item, s.IsDebit, s.Required, l.DRecNo, s.Operation,
               coalesce(s.Moein, Exr.Fun_OperationAccount(p_company, s.Operation, l.Valuta)),
               s.Persona, s.PartyCompany, s.Bank, s.Cash, nullif(s.GroupFormal, 0), l.Valuta, l.Serial,
               coalesce(nullif(btrim(coalesce(l.Date, ''), ' /'), ''), i.Due), l.RateValuta,
               CASE WHEN s.IsDebit THEN trunc(l.Rial) ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE trunc(l.Rial) END,
               CASE WHEN s.IsDebit THEN l.Num ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE l.Num END
          FROM pg_temp.Tmp_Exr_AutoLines l
         CROSS JOIN LATERAL (
               SELECT d.Id_OperationConsts AS Operation, d.RNMoein AS Moein, ih.IndexKind AS Way,
                      ih.RNPersona, ih.RNCompany, ih.RNAccountBank_Formal, ih.RNCash, ih.RNGroupFormal,
                      ih.RNAccountBank AS Drawing, ih.RNGroupFormal1 AS DrawingGroup,
                      dbo.Fun_Exr_Date(p_company, d.Series, d.Serial,
                                       CASE WHEN v_kind <> h.IndexDocument THEN 'PD' ELSE 'PC' END) AS Due,
                      EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument k
                                JOIN Tbl_Exr_HeadDocument kh ON kh.Company = k.Company AND kh.RecNo = k.RefRecNo
                               WHERE k.Company = p_company AND kh.IndexDocument = 205 + h.IndexDocument - v_kind
                                 AND k.Series = d.Series
                                 AND k.Serial = d.Serial) AS Ordinary
                 FROM Tbl_Exr_DetailDocument d
                 JOIN Tbl_Exr_HeadDocument ih ON ih.Company = d.Company AND ih.RecNo = d.RefRecNo
                WHERE d.Company = p_company AND d.Series = l.Series AND d.Serial = l.Serial::bigint
                  AND ih.IndexDocument = 203 + h.IndexDocument - v_kind
                ORDER BY d.DRecNo LIMIT 1) i
         CROSS JOIN LATERAL (
               -- Who the articles name: the issue's payee, or the receiver of a return.
               SELECT CASE WHEN v_kind = 206 THEN h.RNPersona ELSE i.RNPersona END AS Persona,
                      CASE WHEN v_kind = 206 THEN h.RNCompany ELSE i.RNCompany END AS PartyCompany,
                      CASE WHEN v_kind = 206 THEN h.RNAccountBank_Formal
                           WHEN i.Way = 0 THEN i.RNAccountBank_Formal END AS Bank,
                      CASE WHEN v_kind <> 206 AND i.Way = 0 THEN i.RNCash END AS Cash,
                      CASE WHEN v_kind = 206 THEN h.RNGroupFormal ELSE i.RNGroupFormal END AS GroupFormal,
                      -- The counter side of the issue.
                      CASE WHEN i.Way = 1 THEN 2 WHEN i.Way = 2 THEN 0 WHEN i.Operation = 18 THEN 27
                           WHEN h.IndexDocument BETWEEN 233 AND 236 THEN NULL WHEN i.Operation = 6 THEN 509
                           WHEN i.Operation = 7 THEN 510 WHEN i.Operation = 8 THEN 25 ELSE 508 END AS Counter) p
         CROSS JOIN LATERAL (
               -- The issue's own side and its counter side, reversed by a return.
               SELECT 1 AS Seq, (i.Operation IN (8, 18)) <> (v_kind = 206) AS IsDebit, true AS Required,
                      i.Operation AS Operation, i.Moein AS Moein,
                      CASE WHEN i.Operation NOT IN (5, 16) THEN p.Persona END AS Persona,
                      CASE WHEN i.Operation NOT IN (5, 16) THEN p.PartyCompany END AS PartyCompany,
                      CASE WHEN i.Operation IN (5, 16) THEN i.Drawing ELSE p.Bank END AS Bank,
                      CASE WHEN i.Operation NOT IN (5, 16) THEN p.Cash END AS Cash,
                      CASE WHEN i.Operation IN (5, 16) THEN i.DrawingGroup ELSE p.GroupFormal END AS GroupFormal
                WHERE v_kind IN (203, 206)
               UNION ALL
               SELECT 2, (i.Operation IN (8, 18)) = (v_kind = 206), i.Way <> 0 OR i.Operation IN (8, 18),
                      p.Counter,
                      NULL, CASE WHEN i.Way = 2 THEN v_ascash ELSE p.Persona END,
                      CASE WHEN i.Way = 0 THEN p.PartyCompany END,
                      CASE WHEN i.Way = 1 AND v_kind = 203 THEN i.RNAccountBank_Formal ELSE p.Bank END,
                      NULL, p.GroupFormal
                WHERE v_kind IN (203, 206) AND p.Counter IS NOT NULL
               UNION ALL
               -- Due: out of where the cheque stood, into the bank.
               SELECT 1, true, true, CASE WHEN i.Ordinary AND v_kind <> h.IndexDocument THEN 17
                                          WHEN i.Ordinary THEN 6 ELSE i.Operation END,
                      CASE WHEN i.Ordinary THEN NULL ELSE i.Moein END, p.Persona, p.PartyCompany, p.Bank, p.Cash,
                      p.GroupFormal
                WHERE v_kind = 204
               UNION ALL
               SELECT 2, false, true, CASE WHEN v_kind <> h.IndexDocument THEN 16 ELSE 5 END, NULL, NULL, NULL,
                      h.RNAccountBank, NULL, h.RNGroupFormal
                WHERE v_kind = 204
               UNION ALL
               -- Made ordinary: the guarantee undone, the term cheque booked against the payee.
               SELECT 1, false, true, i.Operation, i.Moein, p.Persona, p.PartyCompany, p.Bank, p.Cash, p.GroupFormal
                WHERE v_kind = 205
               UNION ALL
               SELECT 2, false, true, CASE WHEN v_kind <> h.IndexDocument THEN 17 ELSE 6 END, NULL, p.Persona,
                      p.PartyCompany, p.Bank, p.Cash, p.GroupFormal
                WHERE v_kind = 205
               UNION ALL
               SELECT 3, true, true, CASE WHEN v_kind <> h.IndexDocument THEN 27 ELSE 25 END, NULL, p.Persona,
                      p.PartyCompany, p.Bank, p.Cash, p.GroupFormal
                WHERE v_kind = 205
               UNION ALL
               SELECT 4, true, true, 509, NULL, p.Persona, p.PartyCompany, p.Bank, p.Cash, p.GroupFormal
                WHERE h.IndexDocument = 205) s
         WHERE s.Required OR coalesce(s.Moein, Exr.Fun_OperationAccount(p_company, s.Operation, l.Valuta)) IS NOT NULL;
    ELSE
        -- Bank advices. The fee of a deposit from a person or company is booked as the bank's fee, so that
        -- the person's credit of the whole amount balances the bank's debit of the amount less the fee.
        INSERT INTO pg_temp.Tmp_Exr_AutoArticles (LineRow, Seq, Item, IsDebit, Required, RefDRecNo,
                                                  Id_OperationConsts, RNMoein, RNPersona, RNCompany,
                                                  RNAccountBank, RNCash, DRNGroupFormal, RNValuta, RNCostcenter,
                                                  RNProject, Serial, Date, CurEqualRate, Debtor, Creditor,
                                                  VDebtor, VCreditor)
        SELECT l.LineRow, s.Seq, l.Item, s.IsDebit, s.Required, s.RefDRecNo, s.Operation, s.Moein, s.Persona,
               s.PartyCompany, s.Bank, s.Cash, s.GroupFormal, s.Valuta, l.CostCenter, l.Project, l.Serial,
               h.DocumentDate, l.RateValuta,
               CASE WHEN s.IsDebit THEN s.Rials ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE s.Rials END,
               CASE WHEN s.IsDebit THEN s.Units ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE s.Units END
          FROM pg_temp.Tmp_Exr_AutoLines l
         CROSS JOIN LATERAL (SELECT coalesce(l.Persona, l.PartyCompany) IS NOT NULL AS HasPerson,
                                    coalesce(l.Persona, l.PartyCompany, l.CounterBank, l.CounterCash, 0) > 0 AS HasParty) p
         CROSS JOIN LATERAL (
               -- The bank side.
               SELECT 1 AS Seq, h.IndexKind = 0 AS IsDebit, true AS Required, l.DRecNo AS RefDRecNo,
                      CASE WHEN h.IndexKind = 0 THEN 2 ELSE 3 END AS Operation,
                      dbo.Fun_Exr_GetOperationsMoein(p_company, CASE WHEN h.IndexKind = 0 THEN 2 ELSE 3 END, 1, 0,
                                                     l.Valuta) AS Moein,
                      NULL::integer AS Persona, NULL::integer AS PartyCompany, l.OwnBank AS Bank,
                      NULL::integer AS Cash, l.LineGroup AS GroupFormal, l.Valuta,
                      CASE WHEN h.IndexKind = 1 AND p.HasParty THEN l.Amount ELSE l.Amount - l.Fee END AS Rials,
                      CASE WHEN h.IndexKind = 1 AND p.HasParty THEN l.Num + coalesce(l.FeeUnits, 0) ELSE l.Num END
                          AS Units
               UNION ALL
               -- A deposit from another account of the company, or with a fee and no person or company;
               -- a revaluation's rials are credited to the revaluation's account (35), as a withdrawal's
               -- are debited to it, so that its bank debit is balanced.
               SELECT 2, false, false, l.DRecNo, CASE WHEN h.IndexKind1 = 4 THEN 35 ELSE 34 END,
                      dbo.Fun_Exr_GetOperationsMoein(p_company, CASE WHEN h.IndexKind1 = 4 THEN 35 ELSE 34 END, 1,
                                                     0, l.CounterValuta),
                      NULL, NULL, l.OwnBank, NULL, l.LineGroup, l.CounterValuta, l.Amount - l.Fee, l.Num
                WHERE h.IndexKind = 0 AND NOT p.HasPerson
                  AND (l.CounterBank IS NOT NULL OR l.Fee > 0 OR (h.IndexKind1 = 4 AND NOT p.HasParty))
               UNION ALL
               -- A deposit from a person, company or box.
               SELECT 2, false, false, l.DRecNo, o.Id, o.RNMoein,
                      CASE WHEN l.StateFormal = 2 THEN l.Persona END,
                      CASE WHEN l.StateFormal = 3 THEN l.PartyCompany END, NULL, NULL, l.LineGroup, l.CounterValuta,
                      l.Amount, l.Num
                 FROM Tbl_Exr_OperationMoein o
                WHERE h.IndexKind = 0 AND (p.HasPerson OR (l.CounterBank IS NULL AND l.Fee = 0
                                                            AND l.CounterCash IS NOT NULL))
                  AND o.Company = p_company
                  AND o.Id = 504 + CASE WHEN l.CounterValuta IS DISTINCT FROM v_base THEN 1 ELSE 0 END
               UNION ALL
               -- A withdrawal's counter side.
               SELECT 2, true, false, CASE WHEN NOT p.HasPerson THEN l.DRecNo END, c.Operation, c.Moein,
                      CASE WHEN l.CounterCash IS NOT NULL AND NOT p.HasPerson AND l.CounterBank IS NULL THEN v_ascash
                           WHEN l.StateFormal = 2 THEN l.Persona END,
                      CASE WHEN l.StateFormal = 3 THEN l.PartyCompany END,
                      l.CounterBank, l.CounterCash,
                      CASE WHEN l.CounterCash IS NOT NULL THEN v_cashiergroup ELSE l.LineGroup END, l.CounterValuta,
                      l.Amount - l.Fee, l.Num
                 FROM (SELECT CASE WHEN p.HasPerson THEN 506 + CASE WHEN l.CounterValuta IS DISTINCT FROM v_base
                                                                     THEN 1 ELSE 0 END
                                   WHEN l.CounterBank IS NOT NULL THEN 2
                                   WHEN l.CounterCash IS NOT NULL THEN 0
                                   WHEN h.IndexKind1 = 4 THEN 35 END AS Operation) k
                CROSS JOIN LATERAL (
                      SELECT k.Operation,
                             CASE WHEN p.HasPerson
                                  THEN (SELECT o.RNMoein FROM Tbl_Exr_OperationMoein o
                                         WHERE o.Company = p_company AND o.Id = k.Operation)
                                  ELSE dbo.Fun_Exr_GetOperationsMoein(p_company, k.Operation, 1, 0, l.CounterValuta)
                             END AS Moein) c
                WHERE h.IndexKind = 1 AND k.Operation IS NOT NULL
               UNION ALL
               -- The bank's fee: on a withdrawal, and on a deposit from a person or company. A withdrawal's
               -- fee is tied to its line as its counter side is; a deposit's, which the advice's own rules
               -- lack (its person's credit of the whole amount would stand against the bank's debit of the
               -- amount less the fee, never balanced), always is, as a transfer's fee is.
               SELECT 3, true, false, CASE WHEN NOT p.HasPerson OR h.IndexKind = 0 THEN l.DRecNo END, 4,
                      dbo.Fun_Exr_GetOperationsMoein(p_company, 4, 0, 0, NULL),
                      CASE WHEN h.IndexKind = 1 AND l.CounterCash IS NOT NULL AND NOT p.HasPerson
                                AND l.CounterBank IS NULL THEN v_ascash
                           WHEN l.StateFormal = 2 THEN l.Persona END,
                      CASE WHEN l.StateFormal = 3 THEN l.PartyCompany END, l.OwnBank, l.CounterCash,
                      CASE WHEN l.CounterCash IS NOT NULL THEN v_cashiergroup ELSE l.LineGroup END, NULL,
                      l.Fee, l.Fee
                WHERE l.Fee > 0 AND (h.IndexKind = 1 OR p.HasPerson)) s
         WHERE s.Required OR s.Moein IS NOT NULL;
    END IF;

    -- Descriptions from the templates, over the fields the templates may name.
    UPDATE pg_temp.Tmp_Exr_AutoArticles a
       SET Des = left(Exr.Fun_ArticleDes(p_company, a.Item, a.IsDebit, h.IndexDocument BETWEEN 207 AND 219,
                                         jsonb_build_object(
                     'DocumentNo', h.DocumentNo, 'DocumentDate', h.DocumentDate, 'Num', l.Num,
                     'RateValuta', l.RateValuta, 'Amount', l.Amount, 'WageNum', l.Fee, 'Des', l.Des,
                     'NameFormal', l.NameFormal, 'CodeFormal', l.CodeFormal, 'Serial', l.Serial, 'Series', l.Series,
                     'Date', coalesce(l.Date, h.DocumentDate), 'InferiorNo', l.InferiorNo,
                     'CodeAccount', l.NumberAccount,
                     'NameAccount', (SELECT b.NumberAccount FROM Tbl_Acc_DefineAccountBank b
                                      WHERE b.Company = p_company AND b.RecNo = l.OwnBank),
                     'NameCash', (SELECT c.NameCash FROM Tbl_Acc_DefineCash c
                                   WHERE c.Company = p_company AND c.RecNo = v_box),
                     'NameBank', (SELECT f.NameFormal FROM View_Acc_ListFormal f
                                   WHERE f.Company = p_company AND f.RecNo = l.DRNBank),
                     'NameOperation', (SELECT o.NameOperation FROM Tbl_Exr_DefineOperation o
                                        WHERE o.Company = p_company AND o.Id_OperationConsts = a.Id_OperationConsts
                                          AND o.RNMoein = a.RNMoein LIMIT 1),
                     'CodeValuta', (SELECT v.CodeFormal FROM Tbl_Acc_DefineValuta v
                                     WHERE v.Company = p_company AND v.RecNo = l.Valuta))), 1000)
      FROM pg_temp.Tmp_Exr_AutoLines l
     WHERE l.LineRow = a.LineRow;

    -- What each account takes: follow-up, currency and the references its kinds name.
    UPDATE pg_temp.Tmp_Exr_AutoArticles a
       SET Serial = CASE WHEN m.IsDetection = 1 THEN a.Serial END,
           Date = CASE WHEN m.IsDetection = 1 THEN a.Date END,
           VDebtor = CASE WHEN m.Formal LIKE '%{8}%' THEN round(coalesce(a.VDebtor, 0), 3) ELSE 0 END,
           VCreditor = CASE WHEN m.Formal LIKE '%{8}%' THEN round(coalesce(a.VCreditor, 0), 3) ELSE 0 END,
           RNValuta = CASE WHEN m.Formal LIKE '%{8}%' THEN a.RNValuta END,
           RNOther = CASE WHEN m.Formal LIKE '%{1}%' THEN a.RNOther END,
           RNPersona = CASE WHEN m.Formal LIKE '%{2}%' THEN a.RNPersona END,
           RNCompany = CASE WHEN m.Formal LIKE '%{3}%' THEN a.RNCompany END,
           RNCostcenter = CASE WHEN m.Formal LIKE '%{4}%' THEN a.RNCostcenter END,
           RNProject = CASE WHEN m.Formal LIKE '%{5}%' THEN a.RNProject END,
           RNCredibility = CASE WHEN m.Formal LIKE '%{6}%' THEN a.RNCredibility END,
           RNAccountBank = CASE WHEN m.Formal LIKE '%{7}%' THEN a.RNAccountBank END,
           RNCellar = CASE WHEN m.Formal LIKE '%{9}%' THEN a.RNCellar END,
           RNAsset = CASE WHEN m.Formal LIKE '%{10}%' THEN a.RNAsset END,
           RNCash = CASE WHEN m.Formal LIKE '%{11}%' THEN a.RNCash END,
           RNSaleGroupObject = CASE WHEN m.Formal LIKE '%{12}%' THEN a.RNSaleGroupObject END,
           RNSaleGroupCustomer = CASE WHEN m.Formal LIKE '%{13}%' THEN a.RNSaleGroupCustomer END
      FROM Tbl_Acc_DefineMoein m
     WHERE m.Company = p_company AND m.RecNo = a.RNMoein;

    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Exr_AutoArticles;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Exr_DetailAccounting', v_count);
        INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, RefDRecNo, Row, RNMoein, RNOther, RNPersona,
                                              RNCompany, RNCredibility, RNAccountBank, RNCash, RNCellar, RNAsset,
                                              RNSaleGroupObject, RNSaleGroupCustomer, DRNGroupFormal, RNCostcenter,
                                              RNProject, RNValuta, Debtor, Creditor, VDebtor, VCreditor,
                                              CurEqualRate, Des, Date, Serial, Id_OperationConsts)
        SELECT p_company, v_key - 1 + a.N, p_recno, a.RefDRecNo, a.N, a.RNMoein, a.RNOther, a.RNPersona,
               a.RNCompany, a.RNCredibility, a.RNAccountBank, a.RNCash, a.RNCellar, a.RNAsset, a.RNSaleGroupObject,
               a.RNSaleGroupCustomer, a.DRNGroupFormal, a.RNCostcenter, a.RNProject, a.RNValuta,
               coalesce(a.Debtor, 0), coalesce(a.Creditor, 0), coalesce(a.VDebtor, 0), coalesce(a.VCreditor, 0),
               coalesce(a.CurEqualRate, 0), a.Des, a.Date, a.Serial, a.Id_OperationConsts
          FROM (SELECT t.*, row_number() OVER (ORDER BY t.LineRow, t.Seq)::integer AS N
                  FROM pg_temp.Tmp_Exr_AutoArticles t) a;
    END IF;

    v_message := nullif(Exr.Fun_ArticleFault(p_company, p_recno), '');
    -- A counter side left out for want of its account (the counter accounts of cash documents and of
    -- received cheques and notes) leaves the document one-sided: it stays confirmed, and the message names
    -- the operation whose account is missing.
    IF v_message IS NULL AND v_kind IN (201, 202, 207) THEN
        SELECT 'سند یک طرفه است؛ کد معین عملیات ' || c.Id || coalesce(' «' || o.OperationName || '»', '')
               || ' در «کدهاي عملياتي» مشخص نشده'
          INTO v_message
          FROM (SELECT l.LineRow,
                       CASE WHEN v_kind = 207
                            THEN CASE WHEN l.LineOperation = 10 THEN 512 ELSE 511 END + CASE WHEN l.Other THEN 4 ELSE 0 END
                            ELSE CASE WHEN h.IndexDocument = 201 THEN 500 ELSE 502 END + CASE WHEN l.Other THEN 1 ELSE 0 END
                       END AS Id
                  FROM pg_temp.Tmp_Exr_AutoLines l
                 WHERE CASE WHEN v_kind = 207 THEN l.LineOperation IN (9, 10, 19) AND l.LineMoein IS NOT NULL
                            ELSE h.IndexKind1 <> 4 AND NOT (h.IndexDocument = 201 AND coalesce(h.IndexBase, 0) IN (4, 5))
                       END
                   AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_AutoArticles a
                                    WHERE a.RefDRecNo = l.DRecNo AND NOT a.Required)) c
          LEFT JOIN Tbl_Exr_OperationMoein o ON o.Company = p_company AND o.Id = c.Id
         ORDER BY c.LineRow
         LIMIT 1;
    END IF;
    SELECT sum(a.Debtor), sum(a.Creditor) INTO v_debit, v_credit
      FROM Tbl_Exr_DetailAccounting a WHERE a.Company = p_company AND a.RefRecNo = p_recno;
    IF v_message IS NULL AND v_debit = v_credit AND v_debit > 0
       AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailAccounting a
                        WHERE a.Company = p_company AND a.RefRecNo = p_recno AND (a.Debtor = 0) = (a.Creditor = 0)) THEN
        UPDATE Tbl_Exr_HeadDocument d SET IndexState = 3
         WHERE d.Company = p_company AND d.RecNo = p_recno AND d.IndexState < 3;
    ELSE
        UPDATE Tbl_Exr_HeadDocument d SET IndexState = 1
         WHERE d.Company = p_company AND d.RecNo = p_recno AND d.IndexState = 3;
    END IF;
    RETURN CASE WHEN v_message IS NULL THEN '' ELSE '{کد1}' || 'خطای ثبت سند حسابداری: ' || v_message END;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_AutoSendAccountingDocuments(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_AutoSendAccountingDocuments IS
    'Rebuilds the automatic accounting articles of a stored treasury document and sets it temporary when they are complete and balanced. Called by Exr.SP_SaveDocument.';
