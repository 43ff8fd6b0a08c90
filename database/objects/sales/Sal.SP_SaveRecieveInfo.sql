-- Saves a customer's receipt from the session's scratch rows (Sal.Tbl_TempRecieveInfo, the rows in
-- AutoNumber order; Sal.Tbl_TempDocumentRefined, the documents it settles), in the caller's transaction and
-- one call. The customer's row is locked first (so that receipts of one customer follow each other), then
-- the stored receipt and the documents it settles, old and new, FOR NO KEY UPDATE; every check is made
-- under those locks. The rows' rials (Num × Rate) are spread over the documents in date order, the opening
-- debt first, each taking at most what it still owes; a document with nothing left to settle is refused.
-- Afterwards every document touched has the settlement state of what it was paid (RecieptStatusIndex 1, 2,
-- 3), and the customer's unallocated receipts and opening receivable stay at zero or above (so a row of
-- kind 5, 6 or 8 spends no more than the customer has). A returned document (kind 0) and a note's line
-- (kind 7) count at their own amounts. Any refusal leaves nothing written.
--
-- p_header: RecNo (null or 0 for a new receipt), FiscalYear (the fiscal year's start date), DocumentDate,
--   RefCustomer, RefGroup (0 or null for none), RecordVersion the version of the receipt ('sal.receipt', its
--   rows and settlements included) the window read (a stored receipt changed since is refused, SQLSTATE
--   TV001); the installation role names Company, a user's session
--   gives company and user. The number of a new receipt is the next of its company and fiscal year, taken
--   last under the numbering lock.
-- Refusals: a line's check as Main.SP_RaiseLineError (the row's position, from 1), the others as
-- check_violation with the message the window shows; rights (3197 new, 3198 edit) as insufficient_privilege.
-- Result: the receipt's RecNo and DocumentNo as JSON.
CREATE OR REPLACE FUNCTION Sal.SP_SaveRecieveInfo(p_header jsonb)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record;
    v_company integer;
    v_user integer;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean;
    v_date text := nullif(btrim(v_h ->> 'documentdate'), '');
    v_fiscal text := nullif(btrim(v_h ->> 'fiscalyear'), '');
    v_customer integer := nullif(v_h ->> 'refcustomer', '')::integer;
    v_group integer := nullif(nullif(v_h ->> 'refgroup', '')::integer, 0);
    v_old Sal.Tbl_HeadRecieveInfo%ROWTYPE;
    v_year record;
    v_base integer;
    v_row record;
    v_doc record;
    v_line integer := 0;
    v_message text;
    v_text text;
    v_key integer;
    v_count integer;
    v_number integer;
    v_left numeric;
    v_take numeric;
    v_balances record;
    v_customers integer[];
    v_docs integer[];
    v_hidden integer[] := Sal.Fun_HiddenProcesses()::integer[];
BEGIN
    v_actor := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company := v_actor.Company;
    v_user := v_actor.UserID;
    v_new := v_recno <= 0;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(CASE WHEN v_new THEN 3197 ELSE 3198 END) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_base := dbo.Fun_Acc_BaseValuta(v_company);

    -- The header.
    IF v_date IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
        RAISE EXCEPTION 'لطفا تاریخ رسید را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = v_fiscal;
    IF NOT FOUND OR v_date COLLATE "C" < v_year.StartFiscalYear COLLATE "C"
       OR v_date COLLATE "C" > v_year.EndFiscalYear COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Sal.Tbl_HeadRecieveInfo h WHERE h.Company = v_company AND h.RecNo = v_recno;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_old.FiscalYear IS DISTINCT FROM v_fiscal THEN
            RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    -- The customers' rows (the receipt's, and the one it had) in key order, then the stored receipt.
    v_customers := ARRAY(SELECT DISTINCT c FROM unnest(ARRAY[v_customer, v_old.RefCustomer]) c WHERE c IS NOT NULL ORDER BY 1);
    PERFORM 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = v_company AND c.RecNo = ANY (v_customers)
     ORDER BY c.RecNo FOR NO KEY UPDATE;
    IF v_customer IS NULL OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer c
                                          WHERE c.Company = v_company AND c.RecNo = v_customer
                                            AND (c.IsActive = 1 OR c.RecNo = v_old.RefCustomer)) THEN
        RAISE EXCEPTION 'مشتری مشخص نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT v_new THEN
        PERFORM 1 FROM Sal.Tbl_HeadRecieveInfo h WHERE h.Company = v_company AND h.RecNo = v_recno FOR UPDATE;
        IF Sal.Fun_ReceiptHeld(v_company, v_recno) THEN
            RAISE EXCEPTION 'یکی از چکها در خزانه استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        -- Its rows and settlements are replaced by those sent: the receipt as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('sal.receipt', v_company, ARRAY[v_recno::text],
                                           (v_h ->> 'recordversion')::bigint);
    END IF;
    IF v_group IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupObject g WHERE g.Company = v_company AND g.RecNo = v_group) THEN
        RAISE EXCEPTION 'گروه کالا وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;

    -- The rows as the session left them, a stored row's key kept only when it is this receipt's.
    CREATE TEMP TABLE Tmp_Sal_ReceiptRows ON COMMIT DROP AS
    SELECT row_number() OVER (ORDER BY t.AutoNumber)::integer AS Line, t.*,
           NULL::numeric(19,4) AS Rials, NULL::integer AS NewRecNo
      FROM Sal.Tbl_TempRecieveInfo t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid();
    UPDATE Tmp_Sal_ReceiptRows t SET RecNo = NULL
     WHERE v_new OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                                 WHERE r.Company = v_company AND r.RefRecNo = v_recno AND r.RecNo = t.RecNo);
    UPDATE Tmp_Sal_ReceiptRows t SET RecNo = NULL
     WHERE t.RecNo IS NOT NULL AND EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptRows o WHERE o.RecNo = t.RecNo AND o.Line < t.Line);
    IF NOT EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptRows) THEN
        RAISE EXCEPTION 'ردیف های دریافت را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;

    FOR v_row IN SELECT * FROM Tmp_Sal_ReceiptRows ORDER BY Line LOOP
        v_message := NULL;
        IF v_row.IndexKind IS NULL OR v_row.IndexKind NOT BETWEEN 0 AND 8 THEN
            v_message := 'نوع دریافت را مشخص کنید.';
        ELSIF v_row.IndexKind IN (1, 4) AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineBank b
                                                         WHERE b.Company = v_company AND b.RecNo = v_row.RefBank) THEN
            v_message := 'عنوان بانک را وارد کنید.';
        ELSIF v_row.IndexKind = 2 AND (NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineAccountBank a
                                                    WHERE a.Company = v_company AND a.RecNo = v_row.RNAccountBank)
                                       OR v_row.RNAccountBank = ANY (Sal.Fun_ReceiptHiddenAccounts())) THEN
            v_message := 'تفضیلی بانک را وارد کنید.';
        ELSIF v_row.IndexKind IN (1, 4) AND (coalesce(btrim(v_row.Serial), '') !~ '^[0-9]{1,18}$'
                                             OR coalesce(btrim(v_row.Series), '') = '') THEN
            v_message := 'شماره سریال  یا سری چک را وارد کنید.';
        ELSIF (v_row.IndexKind = 3 OR v_row.IndexKind IN (1, 4) AND coalesce(v_row.RefCash, 0) <> 0)
              AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCash x
                               WHERE x.Company = v_company AND x.RecNo = v_row.RefCash AND x.Active = 1
                                 AND (v_user = 0 OR EXISTS (
                                      SELECT 1 FROM Tbl_Acc_DefineCashier c
                                        JOIN Tbl_Main_DefineUser u ON u.Company = c.Company AND u.RNPersona = c.RNPersona
                                       WHERE c.Company = v_company AND c.RefCash = x.RecNo AND u.UserID = v_user))) THEN
            v_message := 'صندوق را وارد کنید.';
        ELSIF v_row.Date IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(v_row.Date) THEN
            v_message := 'تاریخ را وارد کنید.';
        ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta v
                           WHERE v.Company = v_company AND v.CodeValuta = v_row.CodeValuta AND v.Active = 1) THEN
            v_message := 'نوع ارز را وارد کنید';
        ELSIF v_row.IndexKind = 2 AND (SELECT coalesce(a.RNValuta, v_base) FROM Tbl_Acc_DefineAccountBank a
                                        WHERE a.Company = v_company AND a.RecNo = v_row.RNAccountBank)
                                      IS DISTINCT FROM (SELECT v.RecNo FROM Tbl_Acc_DefineValuta v
                                                         WHERE v.Company = v_company AND v.CodeValuta = v_row.CodeValuta) THEN
            v_message := 'ارز ردیف با ارز حساب بانکی یکسان نیست.';
        ELSIF v_row.IndexKind = 0 THEN
            SELECT h.RecNo, h.DocumentNo, h.SumTot, h.DocumentDate INTO v_doc
              FROM Sal.Tbl_HeadDocument h
              JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
             WHERE h.Company = v_company AND h.RecNo::text = btrim(v_row.Series) AND h.RefCustomer = v_customer
               AND f.IndexSpecial = 3 AND h.IndexStatus IN (2, 4) AND h.RefProcess <> ALL (v_hidden)
               FOR SHARE OF h;
            IF NOT FOUND THEN
                v_message := 'سند برگشتی از اسناد تایید شده برگشت همین مشتری نیست.';
            ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                           WHERE r.Company = v_company AND r.IndexKind = 0 AND r.Series = btrim(v_row.Series)
                             AND r.RefRecNo IS DISTINCT FROM v_recno)
                  OR EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptRows o
                              WHERE o.IndexKind = 0 AND btrim(o.Series) = btrim(v_row.Series) AND o.Line < v_row.Line) THEN
                v_message := 'سند برگشتی در دریافت دیگری استفاده شده است.';
            ELSE
                -- A returned document counts at its own total.
                UPDATE Tmp_Sal_ReceiptRows t SET Series = v_doc.RecNo::text, Serial = v_doc.DocumentNo::text,
                       Num = coalesce(v_doc.SumTot, 0), Rate = 1, CodeValuta = (SELECT v.CodeValuta FROM Tbl_Acc_DefineValuta v
                                                                               WHERE v.Company = v_company AND v.RecNo = v_base)
                 WHERE t.Line = v_row.Line;
                v_row.Num := coalesce(v_doc.SumTot, 0);
                v_row.Rate := 1;
            END IF;
        ELSIF v_row.IndexKind = 7 AND (v_row.DebtorCreditorId IS NULL
              OR EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                          WHERE r.Company = v_company AND r.IndexKind = 7 AND r.DebtorCreditorId = v_row.DebtorCreditorId
                            AND r.RefRecNo IS DISTINCT FROM v_recno)
              OR EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptRows o
                          WHERE o.IndexKind = 7 AND o.DebtorCreditorId = v_row.DebtorCreditorId AND o.Line < v_row.Line)) THEN
            v_message := 'ردیف اعلامیه مشخص نشده یا در دریافت دیگری استفاده شده است.';
        ELSIF v_row.IndexKind = 7 AND to_regclass('sal.tbl_customerdebtorcreditorinfo') IS NOT NULL THEN
            -- A line of a confirmed note of the customer whose factor decreases what it owes, counted at
            -- its own amount; held while this save runs.
            v_left := NULL;
            EXECUTE 'SELECT abs(i.Amount) FROM Sal.Tbl_CustomerDebtorCreditorInfo i'
                    ' JOIN Sal.Tbl_CustomerDebtorCreditor n ON n.Company = i.Company AND n.Id = i.RefId'
                    ' JOIN Sal.Tbl_DefineBelong b ON b.Company = i.Company AND b.RecNo = i.RefBelong'
                    ' WHERE i.Company = $1 AND i.Id = $2 AND n.RefCustomer = $3 AND n.StatusIndex >= 2'
                    ' AND b.IndexBelongType = 2 FOR SHARE OF i, n'
               INTO v_left USING v_company, v_row.DebtorCreditorId, v_customer;
            IF v_left IS NULL THEN
                v_message := 'ردیف اعلامیه از اعلامیه های تایید شده کاهنده همین مشتری نیست.';
            ELSE
                UPDATE Tmp_Sal_ReceiptRows t SET Num = v_left, Rate = 1,
                       CodeValuta = (SELECT v.CodeValuta FROM Tbl_Acc_DefineValuta v WHERE v.Company = v_company AND v.RecNo = v_base)
                 WHERE t.Line = v_row.Line;
                v_row.Num := v_left;
                v_row.Rate := 1;
            END IF;
        END IF;
        IF v_message IS NULL AND coalesce(v_row.Num, 0) <= 0 THEN
            v_message := 'تعداد را وارد کنید.';
        ELSIF v_message IS NULL AND coalesce(v_row.Rate, 0) <= 0 THEN
            v_message := 'نرخ ارز را مشخص کنید.';
        END IF;
        IF v_message IS NOT NULL THEN
            PERFORM Main.SP_RaiseLineError(v_row.Line, v_message);
        END IF;
    END LOOP;
    -- The base currency is at rate 1; kinds without a box of their own name none.
    UPDATE Tmp_Sal_ReceiptRows t SET Rate = 1
      FROM Tbl_Acc_DefineValuta v
     WHERE v.Company = v_company AND v.CodeValuta = t.CodeValuta AND v.RecNo = v_base;
    UPDATE Tmp_Sal_ReceiptRows t
       SET Rials = round(t.Num * t.Rate, 4),
           RefCash = CASE WHEN t.IndexKind IN (5, 6, 8) THEN 0 WHEN t.IndexKind IN (1, 3, 4) THEN nullif(t.RefCash, 0) END,
           RefBank = CASE WHEN t.IndexKind IN (1, 4) THEN t.RefBank END,
           RNAccountBank = CASE WHEN t.IndexKind = 2 THEN t.RNAccountBank END,
           Serial = CASE WHEN t.IndexKind IN (0, 1, 2, 4, 7) THEN nullif(btrim(t.Serial), '') END,
           Series = CASE WHEN t.IndexKind IN (0, 1, 4) THEN nullif(btrim(t.Series), '') END,
           DebtorCreditorId = CASE WHEN t.IndexKind = 7 THEN t.DebtorCreditorId END;

    -- Cheques and notes (their serials digits, as the treasury keeps them) once: within the receipt, among the company's receipts, against the treasury.
    SELECT string_agg(',' || t.Serial, '' ORDER BY t.Line) INTO v_text
      FROM Tmp_Sal_ReceiptRows t
     WHERE t.IndexKind IN (1, 4)
       AND (EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptRows o
                     WHERE o.IndexKind IN (1, 4) AND o.Line <> t.Line AND o.Serial = t.Serial
                       AND coalesce(o.Series, '') = coalesce(t.Series, ''))
            OR EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                        WHERE r.Company = v_company AND r.IndexKind IN (1, 4) AND r.Serial = t.Serial
                          AND coalesce(r.Series, '') = coalesce(t.Series, '')
                          AND r.RecNo IS DISTINCT FROM t.RecNo AND r.RefRecNo IS DISTINCT FROM v_recno));
    IF v_text IS NOT NULL THEN
        RAISE EXCEPTION '%', ' چکهای با شماره سریال ' || v_text || ' تکراری است ' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptRows t
                 JOIN Tbl_Exr_DetailDocument x ON x.Company = v_company AND x.Serial IS NOT NULL
                                              AND x.Serial = t.Serial::bigint AND coalesce(x.Series, '') = coalesce(t.Series, '')
                WHERE t.IndexKind IN (1, 4)
                  AND NOT (coalesce(x.AdvertIndex, 0) = 3999 AND x.AdvertRecNo IS NOT DISTINCT FROM t.RecNo)) THEN
        RAISE EXCEPTION 'چک تکراری  که در خزانه وجود دارد.' USING ERRCODE = 'check_violation';
    END IF;

    -- The documents to settle, and the ones the stored receipt settled, locked in key order.
    CREATE TEMP TABLE Tmp_Sal_ReceiptDocs ON COMMIT DROP AS
    SELECT DISTINCT ON (d.TaypeIndex, d.RecNo) d.TaypeIndex, d.RecNo
      FROM Sal.Tbl_TempDocumentRefined d
     WHERE d.Company = v_company AND d.UserID = v_user AND d.SessionPid = pg_backend_pid() AND d.RecNo IS NOT NULL
       AND d.TaypeIndex IN (1, 2);
    IF EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptDocs) AND EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptRows WHERE IndexKind = 8) THEN
        RAISE EXCEPTION 'در این نوع دریافت نباید هیچ فاکتوری انتخاب شود!' USING ERRCODE = 'check_violation';
    END IF;
    IF (SELECT count(*) FROM Tmp_Sal_ReceiptDocs WHERE TaypeIndex = 2) > 1 THEN
        RAISE EXCEPTION 'بدهی ابتدای دوره یک بار انتخاب می شود.' USING ERRCODE = 'check_violation';
    END IF;
    v_docs := ARRAY(SELECT RecNo FROM Tmp_Sal_ReceiptDocs WHERE TaypeIndex = 1
                    UNION SELECT r.RefSalDoc FROM Sal.Tbl_ReceiptAndRefined r
                           WHERE NOT v_new AND r.Company = v_company AND r.RefRecNo = v_recno AND r.RefSalDoc IS NOT NULL
                    ORDER BY 1);
    PERFORM 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = v_company AND h.RecNo = ANY (v_docs)
     ORDER BY h.RecNo FOR NO KEY UPDATE;

    -- The stored receipt's settlements go; what it settled is open again for this save.
    IF NOT v_new THEN
        DELETE FROM Sal.Tbl_ReceiptAndRefined r WHERE r.Company = v_company AND r.RefRecNo = v_recno;
    END IF;

    CREATE TEMP TABLE Tmp_Sal_ReceiptTargets ON COMMIT DROP AS
    SELECT 1 AS TaypeIndex, d.RecNo, d.DocumentNo, d.DocumentDate, d.SumTot - d.Settled AS Open, d.SumTot,
           (SELECT coalesce(sum(l.CurRate * l.Qty), 0) FROM Sal.Tbl_DetailDocument l
             WHERE l.Company = v_company AND l.RefRecNo = d.RecNo) AS SumCur,
           (SELECT l.RNValuta FROM Sal.Tbl_DetailDocument l
             WHERE l.Company = v_company AND l.RefRecNo = d.RecNo ORDER BY l.Row, l.DRecNo LIMIT 1) AS RNValuta
      FROM Sal.Fun_ReceiptDebts(v_company, v_customer) d
     WHERE d.RecNo IN (SELECT t.RecNo FROM Tmp_Sal_ReceiptDocs t WHERE t.TaypeIndex = 1);
    SELECT t.RecNo INTO v_key FROM Tmp_Sal_ReceiptDocs t WHERE t.TaypeIndex = 1
       AND NOT EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptTargets g WHERE g.RecNo = t.RecNo) LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'سند انتخاب شده از اسناد قابل تسویه این مشتری نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', v_key);
    END IF;
    SELECT g.DocumentNo INTO v_number FROM Tmp_Sal_ReceiptTargets g WHERE round(g.SumTot, 0) <= round(g.SumTot - g.Open, 0)
     ORDER BY g.DocumentDate, g.RecNo LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'فاکتور شماره ' || coalesce(v_number::text, '') || ' تسویه شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptDocs WHERE TaypeIndex = 2) THEN
        SELECT * INTO v_balances FROM Sal.Fun_ReceiptBalances(v_company, v_customer);
        IF round(v_balances.OpeningDebt, 0) <= 0 THEN
            RAISE EXCEPTION 'بدهی ابتدای دوره مشتری تسویه شده است.' USING ERRCODE = 'check_violation';
        END IF;
        INSERT INTO Tmp_Sal_ReceiptTargets (TaypeIndex, RecNo, DocumentDate, Open, SumTot)
        VALUES (2, NULL, '', v_balances.OpeningDebt, v_balances.OpeningDebt);
    END IF;

    -- The header, its rows, then the settlements.
    IF v_new THEN
        v_recno := Main.Fun_TakeKeysByBlock(v_company, 'Sal', 'Tbl_HeadRecieveInfo');
        INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, RefCustomer,
                                             RefGroup, IssuantID, IndexStatus)
        VALUES (v_company, v_recno, v_fiscal, NULL, v_date, v_customer, v_group, v_user, 1);
    ELSE
        UPDATE Sal.Tbl_HeadRecieveInfo h
           SET DocumentDate = v_date, RefCustomer = v_customer, RefGroup = coalesce(v_group, h.RefGroup), IssuantID = v_user
         WHERE h.Company = v_company AND h.RecNo = v_recno;
        DELETE FROM Sal.Tbl_RecieveInfo r
         WHERE r.Company = v_company AND r.RefRecNo = v_recno
           AND NOT EXISTS (SELECT 1 FROM Tmp_Sal_ReceiptRows t WHERE t.RecNo = r.RecNo);
    END IF;
    SELECT count(*) INTO v_count FROM Tmp_Sal_ReceiptRows WHERE RecNo IS NULL;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'Sal', 'Tbl_RecieveInfo', v_count);
        UPDATE Tmp_Sal_ReceiptRows t SET NewRecNo = v_key + n.Ordinal - 1
          FROM (SELECT Line, row_number() OVER (ORDER BY Line)::integer AS Ordinal FROM Tmp_Sal_ReceiptRows
                 WHERE RecNo IS NULL) n
         WHERE n.Line = t.Line;
        UPDATE Tmp_Sal_ReceiptRows SET RecNo = NewRecNo WHERE RecNo IS NULL;
    END IF;
    -- Keys swap freely between kept rows: the unique indexes are met once every row is written.
    UPDATE Sal.Tbl_RecieveInfo r
       SET IndexKind = t.IndexKind, Date = t.Date, Serial = NULL, Series = NULL, RefBank = t.RefBank,
           ArmName = t.ArmName, RefAccount = t.RefAccount, RNAccountBank = t.RNAccountBank, RefCash = t.RefCash,
           RefValuta = t.CodeValuta, Num = t.Num, Rate = t.Rate, Des = t.Des, DebtorCreditorId = NULL, Row = t.Line
      FROM Tmp_Sal_ReceiptRows t
     WHERE r.Company = v_company AND r.RefRecNo = v_recno AND r.RecNo = t.RecNo AND t.NewRecNo IS NULL;
    UPDATE Sal.Tbl_RecieveInfo r SET Serial = t.Serial, Series = t.Series, DebtorCreditorId = t.DebtorCreditorId
      FROM Tmp_Sal_ReceiptRows t
     WHERE r.Company = v_company AND r.RefRecNo = v_recno AND r.RecNo = t.RecNo AND t.NewRecNo IS NULL;
    INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, IndexKind, Date, Serial, Series, RefBank, ArmName,
                                     RefAccount, RNAccountBank, RefCash, RefValuta, Num, Rate, Des, DebtorCreditorId, Row)
    SELECT v_company, t.RecNo, v_recno, t.IndexKind, t.Date, t.Serial, t.Series, t.RefBank, t.ArmName, t.RefAccount,
           t.RNAccountBank, t.RefCash, t.CodeValuta, t.Num, t.Rate, t.Des, t.DebtorCreditorId, t.Line
      FROM Tmp_Sal_ReceiptRows t WHERE t.NewRecNo IS NOT NULL;

    -- The rows' rials over the documents: the opening debt, then the invoices by date.
    CREATE TEMP TABLE Tmp_Sal_ReceiptShares (RefRecieve integer, TaypeIndex integer, RefSalDoc integer, Num numeric,
                                             SumTot numeric, SumCur numeric, RNValuta integer) ON COMMIT DROP;
    FOR v_row IN SELECT t.RecNo, t.Rials FROM Tmp_Sal_ReceiptRows t WHERE t.IndexKind <> 8 ORDER BY t.Line LOOP
        v_left := v_row.Rials;
        FOR v_doc IN SELECT g.* FROM Tmp_Sal_ReceiptTargets g WHERE g.Open > 0
                      ORDER BY g.TaypeIndex DESC, g.DocumentDate COLLATE "C", g.RecNo LOOP
            EXIT WHEN v_left <= 0;
            v_take := least(v_left, v_doc.Open);
            INSERT INTO Tmp_Sal_ReceiptShares VALUES (v_row.RecNo, v_doc.TaypeIndex, v_doc.RecNo, v_take, v_doc.SumTot,
                                                      v_doc.SumCur, v_doc.RNValuta);
            UPDATE Tmp_Sal_ReceiptTargets g SET Open = g.Open - v_take
             WHERE g.TaypeIndex = v_doc.TaypeIndex AND g.RecNo IS NOT DISTINCT FROM v_doc.RecNo;
            v_left := v_left - v_take;
        END LOOP;
    END LOOP;
    SELECT count(*) INTO v_count FROM Tmp_Sal_ReceiptShares;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'Sal', 'Tbl_ReceiptAndRefined', v_count);
        INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefRecNo, RefRecieve, RefCustomer, RefSalDoc, TaypeIndex,
                                               Num, CurNum, RNValuta)
        SELECT v_company, v_key + row_number() OVER () - 1, v_recno, s.RefRecieve, v_customer, s.RefSalDoc, s.TaypeIndex,
               s.Num, CASE WHEN s.TaypeIndex = 1 AND s.SumTot > 0 AND s.SumCur > 0 THEN round(s.Num * s.SumCur / s.SumTot, 4) END,
               CASE WHEN s.TaypeIndex = 1 THEN coalesce(s.RNValuta, v_base) END
          FROM Tmp_Sal_ReceiptShares s;
    END IF;

    -- The settlement state of every document touched, from what it is paid now.
    PERFORM Sal.SP_ReceiptDocumentStates(v_company, v_docs);

    -- What the customers have left to spend stays at zero or above.
    FOR v_key IN SELECT unnest(v_customers) LOOP
        SELECT * INTO v_balances FROM Sal.Fun_ReceiptBalances(v_company, v_key);
        IF round(v_balances.Claims, 0) < 0 THEN
            RAISE EXCEPTION 'مطالبات مشتری برای این دریافت کافی نیست.' USING ERRCODE = 'check_violation';
        END IF;
        IF round(v_balances.OpeningClaims, 0) < 0 THEN
            RAISE EXCEPTION 'مطالبات ابتدای دوره مشتری برای این دریافت کافی نیست.' USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;

    -- The number last, under its lock.
    IF v_new THEN
        PERFORM Main.SP_LockNumberSeries(v_company, 'Sal.Tbl_HeadRecieveInfo.DocumentNo', v_fiscal);
        SELECT coalesce(max(h.DocumentNo), 0) + 1 INTO v_number FROM Sal.Tbl_HeadRecieveInfo h
         WHERE h.Company = v_company AND h.FiscalYear = v_fiscal;
        UPDATE Sal.Tbl_HeadRecieveInfo h SET DocumentNo = v_number WHERE h.Company = v_company AND h.RecNo = v_recno;
    ELSE
        v_number := v_old.DocumentNo;
    END IF;
    DROP TABLE Tmp_Sal_ReceiptRows, Tmp_Sal_ReceiptDocs, Tmp_Sal_ReceiptTargets, Tmp_Sal_ReceiptShares;
    RETURN jsonb_build_object('RecNo', v_recno, 'DocumentNo', v_number);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveRecieveInfo(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveRecieveInfo(jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveRecieveInfo IS
    'Saves a receipt from the session''s scratch rows and spreads it over the documents it settles under their locks; the rules are in the file''s head. Called by the receipts window.';
