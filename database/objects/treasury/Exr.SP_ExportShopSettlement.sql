-- Issues the treasury documents of a shop settlement's settled lines not yet exported, through the
-- treasury's own save (Exr.SP_SaveDocument, with its rights, accounts, box and cashier checks), in the
-- caller's transaction: one document a kind, dated the settlement's date, paid by the shop document's
-- customer: cash (method 0) a cash receipt (201) into the settling user's treasury box (the shop defaults'
-- RecNo_AccCash), card payments (1) and deposit receipts (3) a bank advice of deposit (200) into the line's
-- bank account, cheques (2) a cheque receipt (207) into the same box. Each line then names the treasury line,
-- document, number and kind it produced ('Sal.StoreExport'). The return invoices' credit (method 4) is no
-- money and issues nothing. The caller (Sal.SP_ExportRecieveAndClearing) has taken the settlement's lock and
-- asked its right; a user lacking the new right of a kind the lines need is told every one missing and where
-- it is given before anything is written (Exr.SP_RequireKindRights). Result: empty when done; a text holding
-- "{کد1}" when lines that are not settled were left out and p_accept is false (nothing is issued then); any
-- other text is an error.
CREATE OR REPLACE FUNCTION Exr.SP_ExportShopSettlement(p_company integer, p_user integer, p_settlement integer,
                                                       p_accept boolean)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    -- The treasury kind of each payment method: cash (0), a card payment (1), a cheque (2), a deposit (3).
    v_kind_of constant integer[] := ARRAY[201, 200, 207, 200];
    s record;
    v_party record;
    v_box record;
    v_kind integer;
    v_header jsonb;
    v_lines jsonb;
    v_ids integer[];
    v_doc record;
    v_user integer;
BEGIN
    SELECT c.Id, c.DocumentDate, d.RecNo_Customer, d.IssuantID, y.StartFiscalYear INTO s
      FROM Tbl_RecieveAndClearing c
      JOIN Sal.Tbl_Store_HeadDocument d ON d.Company = c.Company AND d.Id = c.Id_StoreHead
      JOIN Tbl_Main_DefineFiscalYear y ON y.Company = d.Company AND y.RecNo = d.RecNo_FiscalYear
     WHERE c.Company = p_company AND c.Id = p_settlement;
    IF NOT FOUND THEN
        RETURN 'برای سند تسویه حساب ثبت نشده است.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l
                    WHERE l.Company = p_company AND l.Id_Head = p_settlement AND l.PayMethod_Index < 4
                      AND l.Status_Index = 1 AND l.Amount > 0 AND l.ExrDocumentNo = 0 AND l.AdvertExrDRecNo IS NULL) THEN
        RETURN 'ردیفی برای صدور سند خزانه داری وجود ندارد.';
    END IF;
    BEGIN
        PERFORM Exr.SP_RequireKindRights(p_company, ARRAY(
            SELECT DISTINCT v_kind_of[l.PayMethod_Index + 1] FROM Tbl_RecieveAndClearingDetails l
             WHERE l.Company = p_company AND l.Id_Head = p_settlement AND l.PayMethod_Index < 4
               AND l.Status_Index = 1 AND l.Amount > 0 AND l.ExrDocumentNo = 0 AND l.AdvertExrDRecNo IS NULL));
    EXCEPTION WHEN insufficient_privilege THEN
        RETURN SQLERRM;
    END;
    IF NOT coalesce(p_accept, false)
       AND EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l
                    WHERE l.Company = p_company AND l.Id_Head = p_settlement AND l.PayMethod_Index < 4
                      AND l.Status_Index = 0 AND l.ExrDocumentNo = 0 AND l.AdvertExrDRecNo IS NULL) THEN
        RETURN '{کد1} ردیف های تسویه نشده به خزانه داری ارسال نمی شوند.';
    END IF;
    -- The payer: the customer's detail account, a person or a company.
    SELECT f.RecNo, f.StateFormal INTO v_party
      FROM Sal.Tbl_DefineCustomer c JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = c.RefFormal
     WHERE c.Company = p_company AND c.RecNo = s.RecNo_Customer;
    IF v_party.RecNo IS NULL OR v_party.StateFormal NOT IN (2, 3) THEN
        RETURN 'مشتری سند حساب تفصیلی شخص یا شرکت ندارد.';
    END IF;
    SELECT a.RecNo, a.CodeCash, a.NameCash INTO v_box
      FROM Sal.Tbl_Store_DefaultUserInfo u JOIN Tbl_Acc_DefineCash a ON a.Company = u.Company AND a.RecNo = u.RecNo_AccCash
     WHERE u.Company = p_company AND u.UserId = coalesce(nullif(p_user, 0), s.IssuantID);
    v_user := coalesce(nullif(p_user, 0), s.IssuantID);

    FOREACH v_kind IN ARRAY ARRAY[201, 200, 207] LOOP
        SELECT array_agg(l.Id ORDER BY l.Row, l.Id),
               jsonb_agg(jsonb_strip_nulls(jsonb_build_object(
                   'num', l.Amount, 'ratevaluta', 1, 'drnvaluta', v_base,
                   'drnaccountbank', CASE WHEN v_kind = 200 THEN l.RecNoAccountBank END,
                   'drnpersona', CASE WHEN v_kind = 200 AND v_party.StateFormal = 2 THEN v_party.RecNo END,
                   'drncompany', CASE WHEN v_kind = 200 AND v_party.StateFormal = 3 THEN v_party.RecNo END,
                   'drnbank', CASE WHEN v_kind = 207 THEN l.RecNoBank END,
                   'series', CASE WHEN v_kind = 207 THEN l.Series END,
                   'serial', CASE WHEN v_kind = 207 AND l.Serial ~ '^[0-9]{1,18}$' THEN l.Serial::bigint END,
                   'date', CASE WHEN v_kind = 207 THEN l.PayDate END,
                   'id_operationconsts', CASE WHEN v_kind = 207 THEN 9 END,
                   'des', coalesce(l.Des, 'تسویه فاکتور فروشگاهی'))) ORDER BY l.Row, l.Id)
          INTO v_ids, v_lines
          FROM Tbl_RecieveAndClearingDetails l
         WHERE l.Company = p_company AND l.Id_Head = p_settlement AND l.Status_Index = 1 AND l.Amount > 0
           AND l.ExrDocumentNo = 0 AND l.AdvertExrDRecNo IS NULL
           AND l.PayMethod_Index < 4 AND v_kind_of[l.PayMethod_Index + 1] = v_kind;
        CONTINUE WHEN v_ids IS NULL;
        IF v_kind IN (201, 207) AND v_box.RecNo IS NULL THEN
            RETURN 'صندوق خزانه داری کاربر در تنظیمات پیش فرض فروشگاه مشخص نشده است: آن را در «فروش فروشگاهی» → «تنظیمات فروشگاهی» → «تنظیمات سیستم» → «تنظیمات پیش فرض کاربر در فرم فروشگاهی» تعیین کنید؛ صندوق ها در «خزانه داري» → «اطلاعات پایه» → «تعریف صندوق» تعریف می شوند.';
        END IF;
        -- The treasury's save refuses a box the user does not keep: told here with what mends it.
        IF v_kind IN (201, 207) AND NOT coalesce(v_box.RecNo = ANY (Exr.Fun_CashierBoxes(p_company, v_user, s.DocumentDate)), true) THEN
            RETURN format('کاربر در تاریخ %s صندوقدار صندوق «%s» نیست: شخص کاربر را در «خزانه داري» → «اطلاعات پایه» → «تعریف صندوق» → «صندوق دار» صندوقدار کنید؛ شخص هر کاربر «تفصيلي مرتبط» او در «تنظیمات سیستم» → «تعریف کاربران» است.',
                          s.DocumentDate, v_box.NameCash);
        END IF;
        v_header := jsonb_strip_nulls(jsonb_build_object(
            'fiscalyear', s.StartFiscalYear, 'indexdocument', v_kind, 'documentdate', s.DocumentDate, 'indexkind', 0,
            'codecash', CASE WHEN v_kind = 201 THEN v_box.CodeCash END,
            'rncash', CASE WHEN v_kind = 207 THEN v_box.RecNo END,
            'rnpersona', CASE WHEN v_kind <> 200 AND v_party.StateFormal = 2 THEN v_party.RecNo END,
            'rncompany', CASE WHEN v_kind <> 200 AND v_party.StateFormal = 3 THEN v_party.RecNo END));
        SELECT * INTO v_doc FROM Exr.SP_SaveDocument(p_company, v_header, v_lines, NULL);
        PERFORM Main.SP_SwitchRule('Sal.StoreExport', true);
        UPDATE Tbl_RecieveAndClearingDetails l
           SET AdvertExrDRecNo = t.DRecNo, ExrDocumentNo = v_doc.DocumentNo, ExrIndexDocument = v_kind,
               ExrRecNo = v_doc.RecNo, Status_Index = 1
          FROM (SELECT x.Id, e.DRecNo
                  FROM unnest(v_ids) WITH ORDINALITY AS x(Id, n)
                  JOIN Tbl_Exr_DetailDocument e ON e.Company = p_company AND e.RefRecNo = v_doc.RecNo AND e.Row = x.n) t
         WHERE l.Company = p_company AND l.Id = t.Id;
        PERFORM Main.SP_SwitchRule('Sal.StoreExport', false);
    END LOOP;
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Exr.SP_ExportShopSettlement(integer, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_ExportShopSettlement IS
    'Issues the treasury documents of a shop settlement''s settled lines and links each line to what it produced. Called by the shop''s export (Sal.SP_ExportRecieveAndClearing), when the treasury is there.';
