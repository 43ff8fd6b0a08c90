-- Saves a bank statement (IndexState 2), the open items of the books (0) or the opening statement of the
-- bank (1) of a bank account with its whole set of lines, in the caller's transaction; returns the RecNo.
-- p_header: RecNo (0 or missing for a new one), IndexState, FiscalYear, DocumentDate, RNAccountBank, FullDes,
-- Debris (the opening balance, kind 1 only), ModifyDate (the stamp the record was read with: a record saved
-- by someone else since is not overwritten). p_lines: one object per line in the grid's order with DRecNo
-- (null or 0 for a new line), DocumentNo, DocumentDate, Debtor, Creditor, Des and, for kind 0, IndexKind.
-- The lines are numbered 1 upward in that order; a line's own key is kept. The totals, the statement number
-- and a statement's closing balance are worked out here. A header a reconciliation lists is not changed.
-- A refused line raises through Main.SP_RaiseLineError with its position.
CREATE OR REPLACE FUNCTION Exr.SP_SaveInvoice(p_company integer, p_header jsonb, p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    h Tbl_Exr_HeadInvoice%ROWTYPE;
    v_old Tbl_Exr_HeadInvoice%ROWTYPE;
    v_new boolean;
    v_user integer;
    v_open varchar(10);
    v_bad record;
    v_count integer;
    v_key integer;
BEGIN
    h := jsonb_populate_record(NULL::Tbl_Exr_HeadInvoice, p_header);
    h.Company := p_company;
    h.RecNo := coalesce(h.RecNo, 0);
    v_new := h.RecNo <= 0;
    IF h.IndexState IS NULL OR h.IndexState NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'نوع صورتحساب نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    v_user := Exr.Fun_ActingUser(p_company, CASE h.IndexState WHEN 0 THEN 334 WHEN 1 THEN 338 ELSE 342 END
                                            + CASE WHEN v_new THEN 0 ELSE 1 END);
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Exr_HeadInvoice i WHERE i.Company = p_company AND i.RecNo = h.RecNo FOR UPDATE;
        IF NOT FOUND OR v_old.IndexState <> h.IndexState THEN
            RAISE EXCEPTION 'صورتحساب مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Exr.SP_InvoiceNotReconciled(p_company, v_old);
        IF v_old.ModifyDate IS DISTINCT FROM h.ModifyDate THEN
            RAISE EXCEPTION 'این صورتحساب پس از خوانده شدن توسط کاربر دیگری تغییر کرده است؛ آن را دوباره بخوانید'
                USING ERRCODE = 'serialization_failure';
        END IF;
        h.IssuantID := v_old.IssuantID;
        h.DocumentNo := v_old.DocumentNo;
    ELSE
        h.IssuantID := v_user;
    END IF;

    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.RecNo INTO h.RNFiscalYear FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = h.FiscalYear
       AND h.DocumentDate BETWEEN y.StartFiscalYear AND y.EndFiscalYear;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- One of the company's active bank accounts, open on the date, that the user may use.
    SELECT coalesce(nullif(btrim(a.DateOpen), ''), '0000/00/00'), a.CodeAccount INTO v_open, h.CodeAccount
      FROM Tbl_Acc_DefineAccountBank a
     WHERE a.Company = p_company AND a.RecNo = h.RNAccountBank AND coalesce(a.Active, 1) = 1;
    IF NOT FOUND OR v_open > h.DocumentDate
       OR (v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, h.RNAccountBank)) THEN
        RAISE EXCEPTION 'حسـاب بــانـکـي نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT v_new AND v_old.RNAccountBank <> h.RNAccountBank
       AND (v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, v_old.RNAccountBank)) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The account's records are written one writer at a time (numbers, the one opening record).
    PERFORM pg_advisory_xact_lock(p_company, hashtext('Tbl_Exr_HeadInvoice.' || h.RNAccountBank));
    IF h.IndexState IN (0, 1) AND EXISTS (
           SELECT 1 FROM Tbl_Exr_HeadInvoice i
            WHERE i.Company = p_company AND i.RNAccountBank = h.RNAccountBank AND i.IndexState = h.IndexState
              AND i.RecNo <> h.RecNo) THEN
        RAISE EXCEPTION 'برای این حساب بانکی قبلا استقرار ثبت شده است' USING ERRCODE = 'unique_violation';
    END IF;

    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_InvoiceLines;
    CREATE TEMP TABLE Tmp_Exr_InvoiceLines ON COMMIT DROP AS
    SELECT e.n::integer AS Ordinal, nullif(x.DRecNo, 0) AS DRecNo, btrim(coalesce(x.DocumentNo, '')) AS DocumentNo,
           btrim(coalesce(x.DocumentDate, '')) AS DocumentDate, coalesce(x.Debtor, 0) AS Debtor,
           coalesce(x.Creditor, 0) AS Creditor, x.Des, x.IndexKind
      FROM jsonb_array_elements(coalesce(p_lines, '[]'::jsonb)) WITH ORDINALITY AS e(v, n)
     CROSS JOIN LATERAL jsonb_populate_record(NULL::Tbl_Exr_DetailInvoice, e.v) AS x;
    FOR v_bad IN
        SELECT t.Ordinal,
               CASE WHEN h.IndexState = 0 AND t.IndexKind IS NULL THEN 'نوع قلم را وارد کنید.'
                    WHEN h.IndexState = 0 AND t.IndexKind NOT BETWEEN 1 AND 4 THEN 'نوع قلم نامعتبر است'
                    WHEN t.DocumentNo = '' THEN 'شماره سند را وارد کنید.'
                    WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(t.DocumentDate), false) THEN 'تاریخ را وارد کنید.'
                    WHEN h.IndexState = 2 AND t.DocumentDate > h.DocumentDate
                        THEN 'تاریخ قلم نمی تواند بزرگتر از تاریخ صورتحساب بانکی باشد.'
                    WHEN t.Debtor < 0 OR t.Creditor < 0 THEN 'مبلغ منفی مجاز نیست'
                    WHEN t.Debtor = 0 AND t.Creditor = 0 THEN 'مبلغ بدهکار یا بستانکار را وارد کید.'
                    WHEN t.Debtor <> 0 AND t.Creditor <> 0
                        THEN 'فقط یکی از مقادیر بدهکار و بستانکار باید وارد شود'
                    WHEN t.DRecNo IS NOT NULL AND (v_new OR NOT EXISTS (
                             SELECT 1 FROM Tbl_Exr_DetailInvoice l
                              WHERE l.Company = p_company AND l.RefRecNo = h.RecNo AND l.DRecNo = t.DRecNo))
                        THEN 'سطر صورتحساب یافت نشد'
               END AS Message
          FROM pg_temp.Tmp_Exr_InvoiceLines t ORDER BY t.Ordinal
    LOOP
        IF v_bad.Message IS NOT NULL THEN
            PERFORM Main.SP_RaiseLineError(v_bad.Ordinal, v_bad.Message);
        END IF;
    END LOOP;
    SELECT count(*), coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) INTO v_count, h.Debtor, h.Creditor
      FROM pg_temp.Tmp_Exr_InvoiceLines t;
    IF h.IndexState <> 1 AND v_count = 0 THEN
        RAISE EXCEPTION 'مبلغ بدهکار یا بستانکار را وارد کید.' USING ERRCODE = 'check_violation';
    END IF;
    IF h.IndexState = 2 THEN
        h.FullDes := NULL;
        h.Debris := Exr.Fun_InvoiceBroughtForward(p_company, h.RNAccountBank, h.DocumentDate) + h.Creditor - h.Debtor;
    ELSIF h.IndexState = 0 THEN
        h.Debris := 0;
    END IF;
    h.Debris := coalesce(h.Debris, 0);
    h.ModifyDate := clock_timestamp();

    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_HeadInvoice');
        IF h.IndexState = 2 THEN
            -- The statements' numbers run per fiscal year: the year's series is locked to the commit.
            PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Exr_HeadInvoice.DocumentNo', 'Y' || h.FiscalYear);
            SELECT coalesce(max(i.DocumentNo), 0) + 1 INTO h.DocumentNo FROM Tbl_Exr_HeadInvoice i
             WHERE i.Company = p_company AND i.FiscalYear = h.FiscalYear AND i.IndexState = 2;
        ELSE
            h.DocumentNo := h.RecNo;
        END IF;
        INSERT INTO Tbl_Exr_HeadInvoice SELECT h.*;
    ELSE
        UPDATE Tbl_Exr_HeadInvoice i
           SET (DocumentDate, FiscalYear, RNFiscalYear, RNAccountBank, Debtor, Creditor, Debris, FullDes, CodeAccount,
                ModifyDate)
             = (h.DocumentDate, h.FiscalYear, h.RNFiscalYear, h.RNAccountBank, h.Debtor, h.Creditor, h.Debris,
                h.FullDes, h.CodeAccount, h.ModifyDate)
         WHERE i.Company = p_company AND i.RecNo = h.RecNo;
    END IF;

    DELETE FROM Tbl_Exr_DetailInvoice l
     WHERE l.Company = p_company AND l.RefRecNo = h.RecNo
       AND l.DRecNo NOT IN (SELECT t.DRecNo FROM pg_temp.Tmp_Exr_InvoiceLines t WHERE t.DRecNo IS NOT NULL);
    -- Rows move to their new numbers in two steps, so that no two lines share one on the way.
    UPDATE Tbl_Exr_DetailInvoice l SET Row = -l.Row WHERE l.Company = p_company AND l.RefRecNo = h.RecNo;
    UPDATE Tbl_Exr_DetailInvoice l
       SET (Row, DocumentNo, DocumentDate, Debtor, Creditor, Des, IndexKind)
         = (t.Ordinal, t.DocumentNo, t.DocumentDate, t.Debtor, t.Creditor, t.Des,
            CASE WHEN h.IndexState = 0 THEN t.IndexKind END)
      FROM pg_temp.Tmp_Exr_InvoiceLines t
     WHERE l.Company = p_company AND l.RefRecNo = h.RecNo AND l.DRecNo = t.DRecNo;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Exr_InvoiceLines t WHERE t.DRecNo IS NULL;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DetailInvoice', v_count);
        INSERT INTO Tbl_Exr_DetailInvoice (Company, DRecNo, RefRecNo, Row, DocumentNo, DocumentDate, Debtor, Creditor,
                                           Des, IndexKind)
        SELECT p_company, v_key - 1 + row_number() OVER (ORDER BY t.Ordinal), h.RecNo, t.Ordinal, t.DocumentNo,
               t.DocumentDate, t.Debtor, t.Creditor, t.Des, CASE WHEN h.IndexState = 0 THEN t.IndexKind END
          FROM pg_temp.Tmp_Exr_InvoiceLines t WHERE t.DRecNo IS NULL;
    END IF;
    RETURN h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveInvoice(integer, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveInvoice(integer, jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveInvoice IS
    'Saves a bank statement or an opening record of a bank account with its lines. Called by TForm_Exr_Invoice.';
