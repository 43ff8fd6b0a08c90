-- Saves one treasury document, its lines and its accounting articles in the caller's transaction, and moves
-- the kept bank and cash balances by what the document changes; any refusal leaves nothing written.
--
-- p_header: the header's columns by their lower-case names (RecNo 0 or missing for a new document; DocumentNo 0 or missing
--   takes the next number); p_lines: the lines (the same naming) in their order, each with its DRecNo when it is a stored
--   line of the document (stored lines not sent are deleted); p_articles: the accounting articles, which
--   replace the stored ones (null keeps them, except that cash, bank-advice, cheque and note
--   documents of every step and guarantee letters get their automatic articles again and kind 250 loses
--   its: Exr.SP_AutoSendAccountingDocuments); p_purposes: the Ids of the payment request lines a payment pays,
--   which replace the stored ones (null keeps them), with the lines its rows name (AdvertIndex 3990); what
--   it pays of each is worked again from its rows (Exr.SP_SavePurposes).
-- The server decides what the client cannot: the user and the rights of the kind (Exr.Tbl_DocumentKindRights)
-- from the session; bank accounts only those the user may use; a cash document only by a cashier of its
-- box on its date; no other session holding the document's edit mark; a stored document only while it is
-- confirmed (Exr.SP_CheckConfirmed; Exr.Trg_DocumentState holds its lines for every writer past that), so
-- its automatic articles are built again only where the article editor has not yet written any; the
-- opening flag only for an opening issue of cheques (right 205);
-- numbers last, under their series' numbering lock (Exr.SP_LockNumberSeries); state 3 only with complete, balanced articles; a cheque receipt's
-- own rules (Exr.SP_CheckChequeReceipt), a cash document's (Exr.SP_CheckCashDocument) and a bank advice's
-- (Exr.SP_CheckBankAdvice) and an other receipt's (Exr.SP_CheckReceiptOther); customer receipt rows of
-- sales as bases (Exr.SP_CheckSaleReceiptBases); received cheques only along
-- their steps (Exr.SP_HoldChequeSteps), issued cheques from free leaves and along theirs
-- (Exr.SP_HoldPaidCheques), guarantee letters along theirs (Exr.SP_HoldWarranty).
-- Result: the document's RecNo and its numbers, and why its automatic articles are incomplete (or empty).
DROP FUNCTION IF EXISTS Exr.SP_SaveDocument(integer, jsonb, jsonb, jsonb);
DROP FUNCTION IF EXISTS Exr.SP_SaveDocument(integer, jsonb, jsonb, jsonb, jsonb);
CREATE FUNCTION Exr.SP_SaveDocument(p_company integer, p_header jsonb, p_lines jsonb, p_articles jsonb,
                                    p_purposes jsonb DEFAULT NULL)
RETURNS TABLE (RecNo integer, DocumentNo integer, AdvertNo integer, DayNo integer, ArticleMessage text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    h Tbl_Exr_HeadDocument%ROWTYPE;
    v_old Tbl_Exr_HeadDocument%ROWTYPE;
    v_rights Exr.Tbl_DocumentKindRights%ROWTYPE;
    v_user integer;
    v_new boolean;
    v_number_due boolean;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_account integer;
    v_box integer;
    v_lines integer;
    v_key integer;
    v_debit numeric;
    v_credit numeric;
    v_holder text;
    v_message text := '';
    v_state smallint;
BEGIN
    h := jsonb_populate_record(NULL::Tbl_Exr_HeadDocument, p_header);
    h.Company := p_company;
    h.RecNo := coalesce(h.RecNo, 0);
    h.IndexState := coalesce(h.IndexState, 1);
    h.Accounting := coalesce(h.Accounting, 1);
    h.Established := coalesce(h.Established, 0);
    h.IndexKind := coalesce(h.IndexKind, 0);
    h.IndexKind1 := coalesce(h.IndexKind1, 0);
    v_new := h.RecNo <= 0;

    SELECT * INTO v_rights FROM Exr.Tbl_DocumentKindRights r WHERE r.IndexDocument = h.IndexDocument;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'نوع سند خزانه نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    v_user := Exr.Fun_ActingUser(p_company, CASE WHEN v_new THEN v_rights.NewRight ELSE v_rights.EditRight END);
    IF h.IndexState NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'وضعیت سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    -- The document and its lines are written as confirmed, and take the state asked for once its articles
    -- are there.
    v_state := h.IndexState;
    h.IndexState := 1;

    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = h.RecNo FOR UPDATE;
        IF NOT FOUND OR v_old.IndexDocument IS DISTINCT FROM h.IndexDocument THEN
            RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Exr.SP_CheckConfirmed(v_old.IndexState);
        -- Another session editing the document holds its mark; the caller's own mark lets it through.
        IF NOT pg_try_advisory_xact_lock(Exr.Fun_EditMarkKey(p_company), h.RecNo) THEN
            SELECT u.UserName INTO v_holder
              FROM Exr.Tbl_DocumentEditor e JOIN Tbl_Main_DefineUser u ON u.Company = e.Company AND u.UserID = e.UserID
             WHERE e.Company = p_company AND e.RecNo = h.RecNo;
            RAISE EXCEPTION '%', 'این سند در حال ویرایش توسط کاربر ' || coalesce(v_holder, '') || ' می باشد'
                USING ERRCODE = 'lock_not_available';
        END IF;
        h.IssuantID := v_old.IssuantID;
    ELSE
        h.IssuantID := v_user;
    END IF;

    -- An opening document (Established) is saved here only as an opening issue of cheques, by a user who may
    -- enter those (right 205); the other kinds' opening documents have their own windows and saves, and no
    -- document becomes or stops being an opening one.
    IF h.Established NOT IN (0, 1) OR (NOT v_new AND h.Established IS DISTINCT FROM coalesce(v_old.Established, 0))
       OR (h.Established = 1 AND h.IndexDocument <> 203) THEN
        RAISE EXCEPTION 'این سند را نمی توان به عنوان سند استقرار ثبت کرد' USING ERRCODE = 'check_violation';
    END IF;
    IF h.Established = 1 THEN
        PERFORM Exr.Fun_ActingUser(p_company, 205);
    END IF;
    -- An opening issue of cheques holds what came before the system: dated outside every fiscal year of the
    -- company, without articles.
    IF h.Established = 1 AND h.IndexDocument = 203 THEN
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false) THEN
            RAISE EXCEPTION 'تاريخ وارد شده نامعتبر است' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                    WHERE y.Company = p_company AND h.DocumentDate BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
            RAISE EXCEPTION 'تاریخ رسید نباید در بازه سالهای مالی باشد' USING ERRCODE = 'check_violation';
        END IF;
        h.Accounting := 0;
    ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                    WHERE y.Company = p_company AND y.StartFiscalYear = h.FiscalYear
                      AND coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false)
                      AND h.DocumentDate BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد' USING ERRCODE = 'check_violation';
    END IF;
    h.RNFiscalYear := (SELECT y.RecNo FROM Tbl_Main_DefineFiscalYear y
                        WHERE y.Company = p_company AND y.StartFiscalYear = h.FiscalYear LIMIT 1);

    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Lines;
    CREATE TEMP TABLE Tmp_Exr_Lines ON COMMIT DROP AS
    SELECT e.n::integer AS Ordinal, x.*
      FROM jsonb_array_elements(coalesce(p_lines, '[]'::jsonb)) WITH ORDINALITY AS e(v, n)
     CROSS JOIN LATERAL jsonb_populate_record(NULL::Tbl_Exr_DetailDocument, e.v) AS x;

    -- Bank accounts: every one the document names must be the company's and open to the user.
    FOR v_account IN
        SELECT a FROM (SELECT h.RNAccountBank UNION SELECT h.RNAccountBank_Formal
                       UNION SELECT t.DRNAccountBank FROM pg_temp.Tmp_Exr_Lines t
                       UNION SELECT t.DRNBankAccount FROM pg_temp.Tmp_Exr_Lines t) s(a)
         WHERE a IS NOT NULL
    LOOP
        IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineAccountBank b WHERE b.Company = p_company AND b.RecNo = v_account)
           OR (v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, v_account)) THEN
            RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege',
                DETAIL = format('account %s', v_account);
        END IF;
    END LOOP;
    -- Cash documents: the box their code names, kept by the user as its cashier on the document's date.
    IF h.IndexDocument IN (201, 202, 216) THEN
        SELECT c.RecNo INTO v_box FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.CodeCash = h.CodeCash;
        IF v_box IS NULL THEN
            RAISE EXCEPTION 'صندوق نامعتبر است' USING ERRCODE = 'check_violation';
        END IF;
        IF v_user <> 0 AND NOT EXISTS (
               SELECT 1 FROM Tbl_Acc_DefineCashier c
                 JOIN Tbl_Main_DefineUser u ON u.Company = c.Company AND u.RNPersona = c.RNPersona
                WHERE c.Company = p_company AND c.RefCash = v_box AND u.UserID = v_user
                  AND c.StartDate <= h.DocumentDate
                  AND (btrim(coalesce(c.EndDate, ''), ' /') = '' OR c.EndDate >= h.DocumentDate)) THEN
            RAISE EXCEPTION 'کاربر صندوقدار این صندوق نیست' USING ERRCODE = 'insufficient_privilege';
        END IF;
        h.RNCash := v_box;
    END IF;

    -- What the stored document and the documents sharing its instruments moved is undone before their new
    -- content is counted.
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Related;
    CREATE TEMP TABLE Tmp_Exr_Related ON COMMIT DROP AS
    SELECT r.RecNo FROM Exr.Fun_RelatedDocuments(p_company, h.RecNo, p_lines) r(RecNo);
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Movements;
    CREATE TEMP TABLE Tmp_Exr_Movements ON COMMIT DROP AS
    SELECT m.IsBank, m.RefAccount, m.RefValuta, -m.Amount AS Amount
      FROM (SELECT h.RecNo WHERE NOT v_new UNION SELECT r.RecNo FROM pg_temp.Tmp_Exr_Related r) d
     CROSS JOIN LATERAL Exr.Fun_DocumentMovements(p_company, d.RecNo) m;

    -- A bank advice's line is in its account's currency, whatever the writer sent.
    IF h.IndexDocument = 200 THEN
        UPDATE pg_temp.Tmp_Exr_Lines t SET DRNValuta = coalesce(b.RNValuta, v_base)
          FROM Tbl_Acc_DefineAccountBank b WHERE b.Company = p_company AND b.RecNo = t.DRNAccountBank;
    END IF;
    -- Notes are in rials.
    IF h.IndexDocument BETWEEN 233 AND 245 THEN
        UPDATE pg_temp.Tmp_Exr_Lines t SET DRNValuta = v_base, RateValuta = 1, Rial = 0;
    END IF;
    -- Amounts: whole rials always; the currency amount and rate whole for the base currency.
    UPDATE pg_temp.Tmp_Exr_Lines t
       SET Num = CASE WHEN coalesce(t.DRNValuta, h.RNValuta, v_base) = v_base THEN round(coalesce(t.Num, 0))
                      ELSE coalesce(t.Num, 0) END,
           RateValuta = CASE WHEN coalesce(t.DRNValuta, h.RNValuta, v_base) = v_base
                             THEN round(coalesce(nullif(t.RateValuta, 0), 1)) ELSE coalesce(t.RateValuta, 1) END,
           WageNum = coalesce(t.WageNum, 0), DIndexKind = coalesce(t.DIndexKind, 0),
           DIndexKind1 = coalesce(t.DIndexKind1, 0), Series = coalesce(t.Series, ''),
           -- The no-action mark is written by its own function only: a stored line keeps it.
           Stagnant = coalesce((SELECT d.Stagnant FROM Tbl_Exr_DetailDocument d
                                 WHERE d.Company = p_company AND d.DRecNo = t.DRecNo AND d.RefRecNo = h.RecNo), 0);
    -- A cheque received or issued is worth its amount at its rate, whatever the caller sent.
    UPDATE pg_temp.Tmp_Exr_Lines t
       SET Rial = round(CASE WHEN h.IndexDocument IN (203, 207) THEN t.Num * t.RateValuta
                             ELSE coalesce(nullif(t.Rial, 0), t.Num * t.RateValuta) END);
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE t.Num < 0 OR t.Rial < 0 OR t.WageNum < 0) THEN
        RAISE EXCEPTION 'مبلغ نمی تواند منفی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t
                WHERE t.DRecNo > 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                                                    WHERE d.Company = p_company AND d.DRecNo = t.DRecNo
                                                      AND d.RefRecNo = h.RecNo)) THEN
        RAISE EXCEPTION 'ردیف سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF h.IndexDocument IN (207, 237) THEN
        PERFORM Exr.SP_CheckChequeReceipt(p_company, v_user, h);
    ELSIF h.IndexDocument IN (201, 202, 216) THEN
        PERFORM Exr.SP_CheckCashDocument(p_company, h);
        PERFORM Exr.SP_CheckCashBases(p_company, h);
        -- A receipt's base kind follows its rows, which its accounting reads: 4 a bank withdrawal,
        -- 5 an issued cheque; without such a row it claims neither.
        IF h.IndexDocument IN (201, 216) THEN
            h.IndexBase := CASE
                WHEN EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE t.AdvertIndex = 200) THEN 4
                WHEN EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE t.AdvertIndex = 203) THEN 5
                WHEN coalesce(h.IndexBase, 1) IN (4, 5) THEN 1
                ELSE coalesce(h.IndexBase, 1) END;
        END IF;
    ELSIF h.IndexDocument = 200 THEN
        PERFORM Exr.SP_CheckBankAdvice(p_company, h, v_user);
    ELSIF h.IndexDocument = 250 THEN
        PERFORM Exr.SP_CheckReceiptOther(p_company, h);
    END IF;
    -- Customer receipt rows of sales taken as bases, by whatever kind names them.
    PERFORM Exr.SP_CheckSaleReceiptBases(p_company, h);
    -- Received cheques move only along their steps, their cheques locked above.
    h := Exr.SP_HoldChequeSteps(p_company, h, v_old, v_user);
    h := Exr.SP_HoldPaidCheques(p_company, h, v_old, v_user);
    h := Exr.SP_HoldWarranty(p_company, h, v_old, v_user);

    -- Numbers last of what the header needs, after every check: the lines' movements keep the header's
    -- numbers, so the header goes in with them, before its lines. The kind's numbers of the year under its
    -- series' lock held to the commit (numbers without gaps), so that the saves of other kinds and years
    -- are numbered meanwhile; the day number of the date, which every kind shares, claimed without waiting
    -- (Main.Fun_NextDayNo). Keys after the lock: a key block's refill locks the counter to the commit.
    v_number_due := v_new OR h.DocumentNo IS NULL OR h.DocumentNo <= 0 OR v_old.FiscalYear IS DISTINCT FROM h.FiscalYear;
    IF v_number_due THEN
        PERFORM Exr.SP_LockNumberSeries(p_company, h.FiscalYear, h.IndexDocument, h.Established = 1);
        IF coalesce(h.DocumentNo, 0) <= 0 THEN
            SELECT coalesce(max(d.DocumentNo), 0) + 1 INTO h.DocumentNo FROM Tbl_Exr_HeadDocument d
             WHERE d.Company = p_company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = h.IndexDocument
               AND (d.Accounting = 1 OR d.Established = 1);
        END IF;
    END IF;
    IF v_new OR v_old.FiscalYear IS DISTINCT FROM h.FiscalYear THEN
        SELECT coalesce(max(d.AdvertNo), 0) + 1 INTO h.AdvertNo FROM Tbl_Exr_HeadDocument d
         WHERE d.Company = p_company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = h.IndexDocument;
    ELSE
        h.AdvertNo := v_old.AdvertNo;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument d
                WHERE d.Company = p_company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = h.IndexDocument
                  AND d.DocumentNo = h.DocumentNo AND d.RecNo <> h.RecNo
                  AND (d.Accounting = 1 OR d.Established = 1))
       AND (h.Accounting = 1 OR h.Established = 1) THEN
        RAISE EXCEPTION 'شماره رسید تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_new OR v_old.DocumentDate IS DISTINCT FROM h.DocumentDate THEN
        h.DayNo := Main.Fun_NextDayNo('Tbl_Exr_HeadDocument', p_company, NULL, h.DocumentDate, h.RecNo);
    ELSE
        h.DayNo := v_old.DayNo;
    END IF;

    h.SumRial := (SELECT coalesce(sum(t.Rial), 0) FROM pg_temp.Tmp_Exr_Lines t);
    -- The document is confirmed until its articles and what it pays are written, which may move it on
    -- (Exr.Trg_DocumentState).
    PERFORM Main.SP_SwitchRule('Exr.Entries', true);
    h.ModifyDate := localtimestamp;
    h.ModifyUser := session_user;
    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Exr_HeadDocument');
        INSERT INTO Tbl_Exr_HeadDocument SELECT (h).*;
    ELSE
        UPDATE Tbl_Exr_HeadDocument d SET (FiscalYear, RNFiscalYear, DocumentNo, AdvertNo, DayNo, DocumentDate,
                                           IndexState, IndexKind, IndexKind1, IndexBase, IndexNow, Accounting,
                                           Established, SumRial, CodeCash, CodeCashier, CodeFormal, CodeAccountP,
                                           RNPersona, RNCompany, RNAccountBank_Formal, RNCash, RNAccountBank,
                                           RNBank, RNCashier, RNGroupFormal, RNGroupFormal1, RNValuta, RNProject,
                                           RNGroupProjectFormal, WarrantyKindId, TransferDate, Guarantee,
                                           ModifyDate, ModifyUser)
            = (h.FiscalYear, h.RNFiscalYear, h.DocumentNo, h.AdvertNo, h.DayNo, h.DocumentDate, h.IndexState,
               h.IndexKind, h.IndexKind1, h.IndexBase, h.IndexNow, h.Accounting, h.Established, h.SumRial,
               h.CodeCash, h.CodeCashier, h.CodeFormal, h.CodeAccountP, h.RNPersona, h.RNCompany,
               h.RNAccountBank_Formal, h.RNCash, h.RNAccountBank, h.RNBank, h.RNCashier, h.RNGroupFormal,
               h.RNGroupFormal1, h.RNValuta, h.RNProject, h.RNGroupProjectFormal, h.WarrantyKindId,
               h.TransferDate, h.Guarantee, h.ModifyDate, h.ModifyUser)
         WHERE d.Company = p_company AND d.RecNo = h.RecNo;
    END IF;

    -- Lines: the stored ones not sent go (with their articles), new ones get keys in one block. A new
    -- document has none stored: its statements alone, each with its tables' statement triggers, are spared.
    IF NOT v_new THEN
        DELETE FROM Tbl_Exr_DetailAccounting a
         WHERE a.Company = p_company AND a.RefRecNo = h.RecNo AND a.RefDRecNo > 0
           AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE t.DRecNo = a.RefDRecNo);
        DELETE FROM Tbl_Exr_DetailDocument d
         WHERE d.Company = p_company AND d.RefRecNo = h.RecNo
           AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE t.DRecNo = d.DRecNo);
    END IF;
    SELECT count(*) INTO v_lines FROM pg_temp.Tmp_Exr_Lines t WHERE coalesce(t.DRecNo, 0) <= 0;
    IF v_lines > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Exr_DetailDocument', v_lines);
        UPDATE pg_temp.Tmp_Exr_Lines t SET DRecNo = n.Key
          FROM (SELECT t2.Ordinal, v_key - 1 + row_number() OVER (ORDER BY t2.Ordinal) AS Key
                  FROM pg_temp.Tmp_Exr_Lines t2 WHERE coalesce(t2.DRecNo, 0) <= 0) n
         WHERE t.Ordinal = n.Ordinal;
    END IF;
    UPDATE pg_temp.Tmp_Exr_Lines t SET Company = p_company, RefRecNo = h.RecNo, Row = t.Ordinal;
    -- An issued cheque's line without a national code carries its payee's.
    IF h.IndexDocument = 203 THEN
        UPDATE pg_temp.Tmp_Exr_Lines t
           SET NationalCode = coalesce((SELECT nullif(btrim(p.NationalCode), '') FROM Tbl_Acc_DefinePersona p
                                         WHERE p.Company = p_company AND p.RecNo = h.RNPersona),
                                       (SELECT nullif(btrim(c.NationalCode), '') FROM Tbl_Acc_DefineCompany c
                                         WHERE c.Company = p_company AND c.RecNo = h.RNCompany))
         WHERE btrim(coalesce(t.NationalCode, '')) = '';
    END IF;
    IF NOT v_new THEN
        DELETE FROM Tbl_Exr_DetailDocument d USING pg_temp.Tmp_Exr_Lines t
         WHERE d.Company = p_company AND d.DRecNo = t.DRecNo;
    END IF;
    -- The record made once a line (a composite's .* in the select list would make it once a column).
    INSERT INTO Tbl_Exr_DetailDocument
    SELECT x.* FROM pg_temp.Tmp_Exr_Lines t
     CROSS JOIN LATERAL jsonb_populate_record(NULL::Tbl_Exr_DetailDocument, to_jsonb(t) - 'ordinal') x
     ORDER BY t.Ordinal;

    -- Articles, inside the same transaction.
    IF p_articles IS NOT NULL THEN
        IF NOT v_new THEN
            DELETE FROM Tbl_Exr_DetailAccounting a WHERE a.Company = p_company AND a.RefRecNo = h.RecNo;
        END IF;
        DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Articles;
        CREATE TEMP TABLE Tmp_Exr_Articles ON COMMIT DROP AS
        SELECT e.n::integer AS Ordinal, x.*
          FROM jsonb_array_elements(p_articles) WITH ORDINALITY AS e(v, n)
         CROSS JOIN LATERAL jsonb_populate_record(NULL::Tbl_Exr_DetailAccounting, e.v) AS x;
        -- The articles tied to the lines of these kinds are the server's own.
        IF h.IndexDocument IN (200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 218,
                               219, 220, 221, 222, 225, 226, 227, 228, 229, 234, 235, 236, 237, 238, 239, 240, 241,
                               242, 243, 244, 245)
           AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Articles a WHERE a.RefDRecNo > 0) THEN
            RAISE EXCEPTION 'آرتیکل های سیستمی این سند را سیستم می سازد' USING ERRCODE = 'check_violation';
        END IF;
        -- An article tied to a line names one of this document's lines.
        IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Articles a
                    WHERE a.RefDRecNo > 0 AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t
                                                           WHERE t.DRecNo = a.RefDRecNo)) THEN
            RAISE EXCEPTION 'ردیف سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        SELECT count(*) INTO v_lines FROM pg_temp.Tmp_Exr_Articles;
        IF v_lines > 0 THEN
            v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Exr_DetailAccounting', v_lines);
            UPDATE pg_temp.Tmp_Exr_Articles a
               SET Company = p_company, RefRecNo = h.RecNo, DRecNo = v_key - 1 + a.Ordinal, Row = a.Ordinal,
                   Debtor = coalesce(a.Debtor, 0), Creditor = coalesce(a.Creditor, 0),
                   VDebtor = coalesce(a.VDebtor, 0), VCreditor = coalesce(a.VCreditor, 0),
                   CurEqualRate = coalesce(a.CurEqualRate, 0);
            INSERT INTO Tbl_Exr_DetailAccounting
            SELECT x.* FROM pg_temp.Tmp_Exr_Articles a
             CROSS JOIN LATERAL jsonb_populate_record(NULL::Tbl_Exr_DetailAccounting, to_jsonb(a) - 'ordinal') x
             ORDER BY a.Ordinal;
        END IF;
    END IF;
    IF p_articles IS NULL
       AND h.IndexDocument IN (200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215,
                               218, 219, 220, 221, 222, 225, 226, 227, 228, 229, 233, 234, 235, 236, 237, 238, 239,
                               240, 241, 242, 243, 244, 245, 250) THEN
        v_message := Exr.SP_AutoSendAccountingDocuments(p_company, h.RecNo, v_user);
    ELSIF v_state > 1 THEN
        UPDATE Tbl_Exr_HeadDocument d SET IndexState = v_state WHERE d.Company = p_company AND d.RecNo = h.RecNo;
    END IF;
    IF (SELECT d.IndexState FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = h.RecNo) = 3 THEN
        SELECT coalesce(sum(a.Debtor), 0), coalesce(sum(a.Creditor), 0) INTO v_debit, v_credit
          FROM Tbl_Exr_DetailAccounting a WHERE a.Company = p_company AND a.RefRecNo = h.RecNo;
        IF v_debit = 0 OR v_debit <> v_credit
           OR EXISTS (SELECT 1 FROM Tbl_Exr_DetailAccounting a
                       WHERE a.Company = p_company AND a.RefRecNo = h.RecNo
                         AND (a.RNMoein IS NULL OR (a.Debtor = 0) = (a.Creditor = 0))) THEN
            RAISE EXCEPTION 'آرتیکل های سند کامل و تراز نیستند' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- What the document pays of its request lines follows its rows on every save.
    IF p_purposes IS NOT NULL
       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE t.AdvertIndex = 3990)
       OR EXISTS (SELECT 1 FROM Tbl_Exr_ExchequerPurpose p
                   WHERE p.Company = p_company AND p.RefRecNo = h.RecNo AND p.AdvertIndex = 3990) THEN
        PERFORM Exr.SP_SavePurposes(p_company, h.RecNo, h.IndexDocument,
                                    CASE WHEN p_purposes IS NOT NULL
                                         THEN ARRAY(SELECT jsonb_array_elements_text(p_purposes)::integer)
                                         ELSE ARRAY(SELECT p.AdvertRecNo FROM Tbl_Exr_ExchequerPurpose p
                                                     WHERE p.Company = p_company AND p.RefRecNo = h.RecNo
                                                       AND p.AdvertIndex = 3990 ORDER BY p.Id) END);
    END IF;

    PERFORM Main.SP_SwitchRule('Exr.Entries', false);

    INSERT INTO pg_temp.Tmp_Exr_Movements
    SELECT m.* FROM (SELECT h.RecNo UNION SELECT r.RecNo FROM pg_temp.Tmp_Exr_Related r) d
     CROSS JOIN LATERAL Exr.Fun_DocumentMovements(p_company, d.RecNo) m;
    PERFORM Exr.SP_CheckStockFromDate(p_company, h.RecNo,
                                      least(coalesce(v_old.DocumentDate, h.DocumentDate), h.DocumentDate), 'ذخیره');
    PERFORM Exr.SP_ApplyMovements(p_company);

    RETURN QUERY SELECT h.RecNo, h.DocumentNo, h.AdvertNo, h.DayNo, v_message;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveDocument(integer, jsonb, jsonb, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveDocument(integer, jsonb, jsonb, jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveDocument IS
    'Saves a treasury document with its lines and articles and moves the kept bank and cash balances, in the caller''s transaction; the contract is in the file''s head. Called by TDM_Exr::fSaveDocument.';
