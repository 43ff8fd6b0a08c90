-- Bank advices (200), cash receipts and payments (201, 202), imprest holders' receipts (216) or other receipts (250) from a workbook's rows, in the caller's
-- transaction. p_rows: one object a row, its texts as read from the sheet (row, the sheet's row number;
-- documentno, documentdate, codeformal, num, ratevaluta, costcenter, project, des; an advice's operation,
-- kind, numberaccount, codeaccount and inferiorno; a cash document's codecash and codevaluta; an other
-- receipt's codecash, codevaluta, codeformal (its payer), operation (1 cash, 6 cheque), namebank, namearm,
-- serial, series, date (the payment's, else the document's), codereceiver). The rows of one number and date
-- (and, for cash and other receipts, box and party) are one document, saved by Exr.SP_SaveDocument, so
-- under every rule of a saved document (rights, the accounts and boxes the user may use, the kept balances,
-- the articles), under a savepoint of its own: a document whose rows pass is kept whatever the others do,
-- and one with a refused row keeps nothing. Every value stays a value: the rows reach the tables only
-- through jsonb.
-- An advice mixing deposits and withdrawals is refused (it would turn one side's money round); the count and
-- rate are kept as given and the rials are their product rounded once to whole rials; a balance is compared
-- in the account's or box's own currency.
-- Result: the refused rows, each with its document's number and date and the reason (a row without one of
-- its own carries its document's).
DROP FUNCTION IF EXISTS Exr.SP_SaveDocumentFromExcell(integer, varchar, integer, jsonb);
CREATE FUNCTION Exr.SP_SaveDocumentFromExcell(p_company integer, p_fiscalyear varchar, p_indexdocument integer,
                                              p_rows jsonb)
RETURNS TABLE (RowNo integer, DocumentNo text, DocumentDate text, Address text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_cash boolean := p_indexdocument IN (201, 202, 216);
    -- An other receipt names its box and currency as a cash document does, but moves no cash of the box.
    v_other boolean := p_indexdocument = 250;
    v_numbering record;
    v_automatic boolean;
    v_group record;
    v_header jsonb;
    v_lines jsonb;
    v_failure text;
    v_line integer;
    v_number integer;
BEGIN
    IF p_indexdocument IS NULL OR p_indexdocument NOT IN (200, 201, 202, 216, 250) THEN
        RAISE EXCEPTION 'نوع سند خزانه نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    v_user := Exr.Fun_ActingUser(p_company, (SELECT r.NewRight FROM Exr.Tbl_DocumentKindRights r
                                              WHERE r.IndexDocument = p_indexdocument));
    SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = p_company AND n.StartFiscalYear = p_fiscalyear AND k.IndexDocument = p_indexdocument
     LIMIT 1;
    v_automatic := coalesce(v_numbering.Automatic, 1) = 1;

    -- The rows read: their document, operation and kind, counter party, account or box, currency, amounts.
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_ImportRows;
    CREATE TEMP TABLE Tmp_Exr_ImportRows ON COMMIT DROP AS
    SELECT e.n::integer AS Ordinal, coalesce((e.v ->> 'row')::integer, e.n::integer) AS SheetRow,
           coalesce(e.v ->> 'documentno', '') AS DocumentNo, coalesce(e.v ->> 'documentdate', '') AS DocumentDate,
           CASE WHEN v_cash THEN CASE p_indexdocument WHEN 202 THEN 1 ELSE 0 END WHEN v_other THEN 0
                ELSE CASE e.v ->> 'operation' WHEN 'واریز' THEN 0 WHEN '0' THEN 0 WHEN 'برداشت' THEN 1
                                              WHEN '1' THEN 1 END END AS Operation,
           -- The kinds' titles are compared without their spaces, which the sheet's codes lose.
           replace(coalesce(e.v ->> 'kind', ''), ' ', '') AS KindText, coalesce(e.v ->> 'codeformal', '') AS CodeFormal,
           e.v ->> 'numberaccount' AS NumberAccount, coalesce(e.v ->> 'codeaccount', '') AS CodeAccount,
           coalesce(e.v ->> 'codecash', '') AS CodeCash, coalesce(e.v ->> 'codevaluta', '') AS CodeValuta,
           CASE WHEN e.v ->> 'num' ~ '^[0-9]+(\.[0-9]+)?$' THEN (e.v ->> 'num')::numeric END AS Num,
           CASE WHEN e.v ->> 'ratevaluta' ~ '^[0-9]+(\.[0-9]+)?$' THEN (e.v ->> 'ratevaluta')::numeric END
               AS RateValuta,
           e.v ->> 'inferiorno' AS InferiorNo, e.v ->> 'costcenter' AS CostCenter, e.v ->> 'project' AS Project,
           e.v ->> 'des' AS Des,
           CASE WHEN v_other THEN CASE e.v ->> 'operation' WHEN '1' THEN 1 WHEN '6' THEN 6 END END AS LineOperation,
           nullif(e.v ->> 'namebank', '') AS NameBank, nullif(e.v ->> 'namearm', '') AS NameArm,
           e.v ->> 'serial' AS SerialText, nullif(e.v ->> 'series', '') AS Series,
           nullif(e.v ->> 'date', '') AS LineDate, coalesce(e.v ->> 'codereceiver', '') AS CodeReceiver,
           NULL::integer AS Bank, NULL::integer AS Receiver, NULL::integer AS ReceiverState,
           NULL::integer AS Kind, NULL::integer AS Party, NULL::integer AS StateFormal, NULL::integer AS Account,
           NULL::integer AS Valuta, NULL::text AS GroupKey, NULL::text AS Reason
      FROM jsonb_array_elements(coalesce(p_rows, '[]'::jsonb)) WITH ORDINALITY AS e(v, n);
    UPDATE pg_temp.Tmp_Exr_ImportRows r
       SET Kind = CASE WHEN v_cash OR v_other THEN 0
                       WHEN r.KindText IN ('0', '3', '4') THEN r.KindText::integer
                       WHEN r.KindText = 'تسعیرارز' THEN 4
                       WHEN r.Operation = 0 AND r.KindText = 'طرفمقابل' THEN 0
                       WHEN r.Operation = 0 AND r.KindText = 'سودبانکی' THEN 3
                       WHEN r.Operation = 1 AND r.KindText IN ('طرفمقابل', 'حساببانکی', 'صندوق') THEN 0
                       WHEN r.Operation = 1 AND r.KindText = 'کارمزدبانکی' THEN 3 END,
           -- An advice's row names its bank account; a cash row its box, opened by the date, and currency.
           Account = CASE WHEN v_cash OR v_other
                          THEN (SELECT c.RecNo FROM Tbl_Acc_DefineCash c
                                 WHERE c.Company = p_company AND c.CodeCash = r.CodeCash
                                   AND coalesce(c.DateOpen, '') <= r.DocumentDate)
                          ELSE (SELECT b.RecNo FROM Tbl_Acc_DefineAccountBank b
                                 WHERE b.Company = p_company AND b.CodeAccount = r.CodeAccount) END,
           Valuta = CASE WHEN v_cash OR v_other
                         THEN (SELECT v.RecNo FROM Tbl_Acc_DefineValuta v
                                WHERE v.Company = p_company AND v.CodeFormal = r.CodeValuta) END,
           GroupKey = concat_ws(chr(1), r.DocumentNo, r.DocumentDate,
                                CASE WHEN v_cash OR v_other THEN r.CodeCash END,
                                CASE WHEN v_cash OR v_other THEN r.CodeFormal END),
           -- A typed bank name takes the first of the company's banks it begins, as the window does.
           Bank = CASE WHEN v_other AND r.NameBank IS NOT NULL
                       THEN (SELECT b.RecNo FROM Tbl_Acc_DefineBank b
                              WHERE b.Company = p_company AND left(b.NameBank, length(r.NameBank)) = r.NameBank
                              ORDER BY b.RecNo LIMIT 1) END;
    UPDATE pg_temp.Tmp_Exr_ImportRows r SET Party = f.RecNo, StateFormal = f.StateFormal
      FROM (SELECT DISTINCT ON (r2.Ordinal) r2.Ordinal, f.RecNo, f.StateFormal
              FROM pg_temp.Tmp_Exr_ImportRows r2
              JOIN View_Acc_ListFormal f ON f.Company = p_company AND r2.CodeFormal <> ''
                                        AND CASE WHEN f.StateFormal = 7 THEN f.vCodeFormal ELSE f.CodeFormal END
                                            = r2.CodeFormal
                                        AND f.StateFormal IN (2, 3, 7, 11)
                                        AND (NOT (v_cash OR v_other) OR f.StateFormal IN (2, 3))
             ORDER BY r2.Ordinal, f.StateFormal) f
     WHERE f.Ordinal = r.Ordinal;
    UPDATE pg_temp.Tmp_Exr_ImportRows r SET Receiver = f.RecNo, ReceiverState = f.StateFormal
      FROM (SELECT DISTINCT ON (r2.Ordinal) r2.Ordinal, f.RecNo, f.StateFormal
              FROM pg_temp.Tmp_Exr_ImportRows r2
              JOIN View_Acc_ListFormal f ON f.Company = p_company AND r2.CodeReceiver <> ''
                                        AND f.CodeFormal = r2.CodeReceiver AND f.StateFormal IN (2, 3)
             ORDER BY r2.Ordinal, f.StateFormal) f
     WHERE v_other AND f.Ordinal = r.Ordinal;

    FOR v_group IN
        SELECT r.GroupKey, min(r.DocumentNo) AS DocumentNo, min(r.DocumentDate) AS DocumentDate,
               min(r.CodeCash) AS CodeCash, min(r.Party) AS Party, min(r.StateFormal) AS StateFormal,
               max(r.Operation) AS Operation, min(r.Operation) AS LowOperation,
               bool_or(r.Operation IS NULL) AS NoOperation, coalesce(max(r.Kind), 0) AS Kind
          FROM pg_temp.Tmp_Exr_ImportRows r
         GROUP BY r.GroupKey
         ORDER BY min(r.Ordinal)
    LOOP
        -- The rows' own reasons, in the order they are told.
        UPDATE pg_temp.Tmp_Exr_ImportRows r
           SET Reason = nullif(concat(
                   CASE WHEN v_group.NoOperation OR v_group.Operation <> v_group.LowOperation
                        THEN 'نوع عملیات صحیح نمی باشد' END,
                   CASE WHEN v_other AND r.LineOperation IS NULL THEN 'نوع عملیات صحیح نمی باشد' END,
                   CASE WHEN v_other AND r.Party IS NULL THEN 'تفصیلی پرداخت کننده صحیح نمی باشد'
                        WHEN r.Party IS NULL AND (v_cash OR r.KindText <> '3')
                        THEN 'تفصیلی واریز/برداشت کننده صحیح نمی باشد' END,
                   CASE WHEN v_other AND r.Receiver IS NULL THEN 'تفصیلی دریافت کننده صحیح نمی باشد' END,
                   CASE WHEN v_other AND r.SerialText !~ '^[0-9]{1,18}$' THEN 'سریال چک صحیح نمی باشد' END,
                   CASE WHEN NOT v_cash AND v_group.Operation = 0 AND r.StateFormal = 7
                        THEN 'تفصیلی واریزه صحیح نمی باشد' END,
                   CASE WHEN (v_cash OR v_other) AND r.Account IS NULL THEN 'تفصیلی صندوق صحیح نمی باشد'
                        WHEN NOT v_cash AND r.Account IS NULL THEN 'تفصیلی حساب بانکی صحیح نمی باشد'
                        WHEN NOT (v_cash OR v_other) AND v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, r.Account)
                            THEN 'کاربر به حساب بانکی دسترسی ندارد' END,
                   CASE WHEN (v_cash OR v_other) AND r.Valuta IS NULL THEN 'نوع ارز درست انتخاب نشده' END,
                   CASE WHEN coalesce(r.Num, 0) = 0 THEN 'مبلغ/تعداد ارز صحیح نمی باشد' END,
                   CASE WHEN v_cash AND r.Account IS NOT NULL AND v_user <> 0 AND NOT EXISTS (
                            SELECT 1 FROM Tbl_Acc_DefineCashier c
                              JOIN Tbl_Main_DefineUser u ON u.Company = c.Company AND u.RNPersona = c.RNPersona
                             WHERE c.Company = p_company AND c.RefCash = r.Account AND u.UserID = v_user
                               AND c.StartDate <= r.DocumentDate)
                        THEN 'کاربر به صندوق دسترسی ندارد' END,
                   CASE WHEN coalesce(r.RateValuta, 0) = 0 THEN 'نرخ ارز صحیح نمی باشد' END), '')
         WHERE r.GroupKey = v_group.GroupKey;
        -- Money out beyond what an account or box holds from the date on, the rows of one account (and,
        -- for a box, currency) together, in its own currency.
        UPDATE pg_temp.Tmp_Exr_ImportRows r
           SET Reason = CASE WHEN v_cash THEN ' با ثبت این رکورد موجودی صندوق منفی می شود'
                             ELSE ' با ثبت این رکورد موجودی بانک منفی می شود' END
          FROM (SELECT r2.Account, r2.Valuta,
                       sum(CASE WHEN coalesce(r2.Valuta, v_base) = v_base AND v_cash THEN round(r2.Num * r2.RateValuta)
                                ELSE r2.Num END) AS Amount
                  FROM pg_temp.Tmp_Exr_ImportRows r2 WHERE r2.GroupKey = v_group.GroupKey
                 GROUP BY r2.Account, r2.Valuta) t
         WHERE v_group.Operation = 1 AND r.Reason IS NULL AND r.GroupKey = v_group.GroupKey
           AND t.Account = r.Account AND t.Valuta IS NOT DISTINCT FROM r.Valuta
           AND coalesce(dbo.Fun_Main_ValidSolarDate(r.DocumentDate), false)
           AND Exr.Fun_StockLowest(p_company, CASE WHEN v_cash THEN 0 ELSE 1 END::smallint, r.Account,
                                   CASE WHEN v_cash THEN r.Valuta
                                        ELSE (SELECT coalesce(b.RNValuta, v_base) FROM Tbl_Acc_DefineAccountBank b
                                               WHERE b.Company = p_company AND b.RecNo = r.Account) END,
                                   r.DocumentDate, -t.Amount, 0) < 0;

        v_failure := NULL;
        IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_ImportRows r
                    WHERE r.GroupKey = v_group.GroupKey AND r.Reason IS NOT NULL) THEN
            v_failure := 'سند شماره' || v_group.DocumentNo || ' بدلیل خطا ثبت نشد!';
        ELSIF NOT v_automatic THEN
            v_number := CASE WHEN v_group.DocumentNo ~ '^[0-9]{1,9}$' THEN v_group.DocumentNo::integer END;
            IF coalesce(v_number, 0) = 0
               OR (v_numbering.StartNumber IS NOT NULL
                   AND v_number NOT BETWEEN v_numbering.StartNumber AND v_numbering.EndNumber) THEN
                v_failure := 'شماره در محدوده تعريف شده نمي باشد.';
            ELSIF EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument d
                           WHERE d.Company = p_company AND d.FiscalYear = p_fiscalyear
                             AND d.IndexDocument = p_indexdocument AND d.DocumentNo = v_number AND d.Accounting = 1) THEN
                v_failure := ' شماره سند ' || v_group.DocumentNo || ' تکراری است ';
            END IF;
        END IF;
        IF v_failure IS NULL AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_group.DocumentDate), false) THEN
            v_failure := 'تاریخ وارد شده نامعتبر است.';
        END IF;

        IF v_failure IS NULL THEN
            v_header := jsonb_build_object(
                'fiscalyear', p_fiscalyear, 'indexdocument', p_indexdocument, 'documentdate', v_group.DocumentDate,
                'documentno', CASE WHEN v_automatic THEN 0 ELSE v_number END, 'indexkind', v_group.Operation,
                'indexkind1', v_group.Kind, 'indexbase', 1, 'indexstate', 1, 'accounting', 1);
            IF v_other THEN
                -- The payer and the box stand on the header; no commitment is read.
                v_header := v_header || jsonb_build_object(
                    'rncash', (SELECT min(r.Account) FROM pg_temp.Tmp_Exr_ImportRows r
                                WHERE r.GroupKey = v_group.GroupKey),
                    'rnpersona', CASE WHEN v_group.StateFormal = 2 THEN v_group.Party END,
                    'rncompany', CASE WHEN v_group.StateFormal = 3 THEN v_group.Party END,
                    'guarantee', 0, 'transferdate', '    /  /  ');
            ELSIF v_cash THEN
                -- A cash document's box and party stand on its header.
                v_header := v_header || jsonb_build_object(
                    'codecash', v_group.CodeCash,
                    'rnpersona', CASE WHEN v_group.StateFormal = 2 THEN v_group.Party END,
                    'rncompany', CASE WHEN v_group.StateFormal = 3 THEN v_group.Party END);
            END IF;
            -- The cashier of a box the document names, the user's own definition of it with the latest end.
            v_header := v_header || jsonb_build_object('rncashier', (
                SELECT c.RecNo FROM Tbl_Acc_DefineCashier c
                  JOIN Tbl_Main_DefineUser u ON u.Company = c.Company AND u.RNPersona = c.RNPersona
                  JOIN pg_temp.Tmp_Exr_ImportRows r ON r.GroupKey = v_group.GroupKey
                       AND c.RefCash = CASE WHEN v_cash THEN r.Account WHEN r.StateFormal = 11 THEN r.Party END
                 WHERE c.Company = p_company AND u.UserID = v_user
                 ORDER BY c.EndDate DESC LIMIT 1));
            SELECT jsonb_agg(jsonb_strip_nulls(jsonb_build_object(
                       'drnaccountbank', CASE WHEN NOT (v_cash OR v_other) THEN r.Account END, 'drnvaluta', r.Valuta,
                       'numberaccount', r.NumberAccount,
                       'id_operationconsts', CASE WHEN v_other THEN r.LineOperation WHEN NOT v_cash THEN 2 END,
                       'num', r.Num, 'ratevaluta', r.RateValuta, 'rial', round(r.Num * r.RateValuta),
                       'inferiorno', r.InferiorNo, 'des', r.Des, 'codeaccount', r.CostCenter, 'codearm', r.Project,
                       'drnpersona', CASE WHEN v_other THEN CASE WHEN r.ReceiverState = 2 THEN r.Receiver END
                                          WHEN NOT v_cash AND r.StateFormal = 2 THEN r.Party END,
                       'drncompany', CASE WHEN v_other THEN CASE WHEN r.ReceiverState = 3 THEN r.Receiver END
                                          WHEN NOT v_cash AND r.StateFormal = 3 THEN r.Party END,
                       'drnbankaccount', CASE WHEN NOT v_other AND r.StateFormal = 7 THEN r.Party END,
                       'drncash', CASE WHEN NOT v_other AND r.StateFormal = 11 THEN r.Party END,
                       'codeformal', CASE WHEN v_other THEN r.CodeReceiver END,
                       'drnbank', r.Bank, 'namearm', r.NameArm, 'series', r.Series,
                       'serial', CASE WHEN v_other THEN r.SerialText::bigint END,
                       'date', CASE WHEN v_other THEN coalesce(r.LineDate, r.DocumentDate) END,
                       'wagenum', CASE WHEN NOT (v_cash OR v_other) AND r.Party IS NULL AND v_group.Kind <> 4 AND r.KindText = '3'
                                       THEN round(r.Num * r.RateValuta) END))
                   ORDER BY r.Ordinal)
              INTO v_lines
              FROM pg_temp.Tmp_Exr_ImportRows r
             WHERE r.GroupKey = v_group.GroupKey;
            BEGIN
                PERFORM 1 FROM Exr.SP_SaveDocument(p_company, v_header, v_lines, NULL);
            EXCEPTION WHEN OTHERS THEN
                v_failure := SQLERRM;
                -- A refusal of one line names it by its place in the document.
                IF SQLSTATE = 'TL001' THEN
                    GET STACKED DIAGNOSTICS v_failure = MESSAGE_TEXT;
                    GET STACKED DIAGNOSTICS v_line = PG_EXCEPTION_DETAIL;
                    UPDATE pg_temp.Tmp_Exr_ImportRows r SET Reason = v_failure
                     WHERE r.Ordinal = (SELECT r2.Ordinal FROM pg_temp.Tmp_Exr_ImportRows r2
                                         WHERE r2.GroupKey = v_group.GroupKey
                                         ORDER BY r2.Ordinal OFFSET v_line - 1 LIMIT 1);
                    v_failure := 'سند شماره' || v_group.DocumentNo || ' بدلیل خطا ثبت نشد!';
                END IF;
            END;
        END IF;
        IF v_failure IS NOT NULL THEN
            UPDATE pg_temp.Tmp_Exr_ImportRows r SET Reason = v_failure
             WHERE r.GroupKey = v_group.GroupKey AND r.Reason IS NULL;
        END IF;
    END LOOP;

    RETURN QUERY SELECT r.SheetRow, r.DocumentNo, r.DocumentDate, r.Reason
                   FROM pg_temp.Tmp_Exr_ImportRows r WHERE r.Reason IS NOT NULL ORDER BY r.Ordinal;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveDocumentFromExcell(integer, varchar, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveDocumentFromExcell(integer, varchar, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveDocumentFromExcell IS
    'Saves the bank advices or cash documents of a workbook''s rows, each under a savepoint of its own, and returns the refused rows with their reasons; the contract is in the file''s head. Called by the line-grid window''s imports.';
