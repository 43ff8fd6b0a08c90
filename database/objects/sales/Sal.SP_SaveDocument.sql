-- Saves a sale document, header, rows and factors, in the caller's transaction and one call: the process's
-- state and the session user's process rights, the stored state read again under the header's lock, every
-- check of the header and of the rows, the master rows the document names locked FOR KEY SHARE (a delete of
-- one waits for this save, or this save finds it gone), the rows' typed prices weighed against the
-- declarations, the factors valued again, keys from the key counter, and last the numbers under their locks.
-- Any refusal leaves nothing written.
--
-- p_header: the columns of Sal.Tbl_HeadDocument by name in any letter case. RecNo null or 0 for a new
--   document; DocumentNo null or 0 for the next number; IndexStatus the status the caller loaded; RecordVersion
--   the version of 'sal.document' the caller read (a stored document changed since, its rows, factors and
--   instalments included, is refused, SQLSTATE TV001); "Accept" a
--   list of the questions the user answered Yes (Sal.SP_RaiseDocumentError); "GiftRates" the prices the user
--   typed for gifts nothing priced (belong, row, gift, rate: the sold row by its Row), added to the choices
--   and held to the form's gift rule as they are. The installation role names
--   the company as Company; for a user the session gives company and user.
-- p_lines: the rows, with the row buffer's columns by name, in order (Sal.SP_LoadDocumentLines); a stored
--   row keeps its DRecNo, stored rows not sent are deleted. Null: the session's buffer rows in Row order,
--   whose new keys are then written back into them.
-- p_choices: what the user chose in the factor windows, as Sal.SP_BelongTODetailDocument takes them, a row
--   named by its buffer AutoNumber (or, for lines without one, by its Row). The document's factors are valued
--   again by that function over the rows saved, with these choices (null: the choices its stored factors
--   hold, their factors and the parameters set by hand), whenever the process values factors itself, choices
--   are sent or the document has factors; the gift rows of quantity factors are the evaluation's, those sent
--   are dropped. A price the declarations fix (Sal.Fun_SalePricesHeld) is held unless the user may change
--   prices (right 3340); a row's RefSalePrice is the declaration row its price came from.
-- Refusals: Sal.SP_RaiseDocumentError (SQLSTATE TS001, the message, the row and column at fault, or a
-- question). What the server keeps is not the client's: the issuer, confirmer, voucher reference, status,
-- settlement, delivery status, totals (from the rows and factors), modifier and time.
-- Result: the saved document's RecNo, DocumentNo, FinalNo, DayNo, SerialNo and IndexStatus as JSON.
DROP FUNCTION IF EXISTS Sal.SP_SaveDocument(jsonb, jsonb, jsonb, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_SaveDocument(p_header jsonb, p_lines jsonb DEFAULT NULL, p_choices jsonb DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_tries constant integer := 5;
    c_work_tables constant text[] := ARRAY['tmp_sal_lines', 'tmp_sal_factors', 'tmp_sal_gifts'];
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_accept text[] := CASE WHEN jsonb_typeof(v_h -> 'accept') = 'array'
                            THEN ARRAY(SELECT jsonb_array_elements_text(v_h -> 'accept')) ELSE '{}' END;
    v_actor record;
    v_company integer;
    v_user integer;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean := coalesce(nullif(v_h ->> 'recno', '')::integer, 0) <= 0;
    v_server integer;
    v_staging boolean := p_lines IS NULL OR jsonb_typeof(p_lines) = 'null';
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_old Sal.Tbl_HeadDocument%ROWTYPE;
    v_form Sal.Tbl_DefineForm%ROWTYPE;
    v_process Sal.Tbl_DefineProcess%ROWTYPE;
    v_step Sal.Tbl_ProcessForm%ROWTYPE;
    v_numbering Sal.Tbl_DocumentNo%ROWTYPE;
    v_serial_range record;
    v_year record;
    v_given integer;
    v_series text;
    v_char_no text;
    v_number_due boolean;
    v_day_due boolean;
    v_serial_due boolean;
    v_count integer;
    v_key integer;
    v_inserted jsonb;
    v_numbered jsonb;
    v_text text;
    v_bad record;
    v_party text;
    v_try integer := 0;
    v_evaluate boolean;
    v_choices jsonb;
    v_eval_document jsonb;
    v_eval_rows jsonb;
    v_gift_lines jsonb;
    v_prices jsonb;
    v_base_currency integer;
    v_shows_amounts boolean;
    v_off_final jsonb;
BEGIN
    v_actor := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company := v_actor.Company;
    v_user := v_actor.UserID;
    h := jsonb_populate_record(NULL::Sal.Tbl_HeadDocument, v_h);
    h.Company := v_company;
    SELECT v.RecNo INTO v_base_currency FROM Tbl_Acc_DefineValuta v
     WHERE v.Company = v_company AND v.CodeValuta = 1 ORDER BY v.RecNo LIMIT 1;

    -- The stored document, under its lock: a save keeps its form and process, and the status it was loaded in.
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_company AND d.RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
        END IF;
        -- Its rows and factors are replaced by those sent: the document as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('sal.document', v_company, ARRAY[v_recno::text],
                                           (v_h ->> 'recordversion')::bigint);
        h.RefForm := coalesce(h.RefForm, v_old.RefForm);
        h.RefProcess := coalesce(h.RefProcess, v_old.RefProcess);
        IF (h.RefForm, h.RefProcess) IS DISTINCT FROM (v_old.RefForm, v_old.RefProcess) THEN
            PERFORM Sal.SP_RaiseDocumentError('فرم و فرآیند سند قابل تغییر نیست.');
        END IF;
    END IF;

    -- The process (held FOR SHARE, so that its steps stay while the document is saved) and the form's step.
    SELECT * INTO v_process FROM Sal.Tbl_DefineProcess p WHERE p.Company = v_company AND p.RecNo = h.RefProcess FOR SHARE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('فرآیند سند مشخص نشده است.', 0, 'RefProcess');
    END IF;
    SELECT * INTO v_step FROM Sal.Tbl_ProcessForm s
     WHERE s.Company = v_company AND s.RefProcess = h.RefProcess AND s.RefForm = h.RefForm;
    -- The form FOR KEY SHARE (as the header's trigger holds it), so that a delete of it running meanwhile is
    -- waited for and its form found gone.
    SELECT * INTO v_form FROM Sal.Tbl_DefineForm f WHERE f.Company = v_company AND f.RecNo = h.RefForm FOR KEY SHARE;
    IF v_step.RefForm IS NULL OR v_form.RecNo IS NULL THEN
        PERFORM Sal.SP_RaiseDocumentError('فرم سند در فرآیند آن تعریف نشده است.', 0, 'RefForm');
    END IF;
    IF coalesce(v_process.IsActive, 1) = 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('فرآينده "' || coalesce(v_process.ProcessName, '') || '" غير فعال شده است.');
    END IF;
    -- A form built on the form before it in the process keeps that form's party kind and warehouse.
    SELECT f.FormName, f.CostCenter, f.Cellar INTO v_bad
      FROM Sal.Tbl_ProcessForm s JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company AND f.RecNo = s.RefForm
     WHERE s.Company = v_company AND s.RefProcess = h.RefProcess AND s.Priority < v_step.Priority
     ORDER BY s.Priority DESC LIMIT 1;
    IF FOUND AND v_bad.CostCenter IS DISTINCT FROM v_form.CostCenter THEN
        PERFORM Sal.SP_RaiseDocumentError('فرم "' || coalesce(v_bad.FormName, '') || '" و "' || coalesce(v_form.FormName, '')
                                          || '" در مشتري و مرکز مسئوليت تفاوت دارند.' || E'\n'
                                          || 'در «فرآيند فروش» > «معرفي فرم فروش» > «تنظيمات» > «جزئيات بالاي فرم» '
                                          || '«انتخاب مرکز هزينه» دو فرم را يکسان کنيد.');
    ELSIF FOUND AND v_bad.Cellar = 1 AND v_form.Cellar = 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('در فرم "' || coalesce(v_bad.FormName, '') || '" انبار فعال مي باشد.' || E'\n'
                                          || 'فرم "' || coalesce(v_form.FormName, '') || '" که پس از آن در فرآيند مي آيد نيز انبار مي خواهد: '
                                          || 'در «فرآيند فروش» > «معرفي فرم فروش» فرم "' || coalesce(v_form.FormName, '')
                                          || '" را برگزينيد و در «تنظيمات» > «جزئيات بالاي فرم» «نوع موجودی» را تيک بزنيد.');
    END IF;
    PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, CASE WHEN v_new THEN 'insert' ELSE 'edit' END);
    IF NOT v_new AND NOT Main.Fun_IsInstallationRole() AND NOT Sal.Fun_HasSaleRight(3183) THEN
        RAISE EXCEPTION '%', 'شما مجوز دسترسی به این قسمت را ندارید. ' || Main.Fun_RightPlace(3183)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- In a company of several servers: a new document only on a server the company names, a stored one
    -- only on the server whose document it is (a change here would not reach the others).
    SELECT r.RecNo INTO v_server
      FROM Rep.Fun_ServerCheckAccess(v_company, CASE WHEN v_new THEN 3186 ELSE 3183 END,
                                     CASE WHEN v_new THEN 0 ELSE v_recno END,
                                     CASE WHEN v_new THEN NULL ELSE '[Sal].[Tbl_HeadDocument]' END) r
     LIMIT 1;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('سرور جاري اجازه انجام چنين عملياتي را ندارد.');
    ELSIF v_server < 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('این اطلاعات برای دیگر شعب ارسال شده امکان تغییر نیست');
    END IF;
    IF NOT v_new THEN
        IF h.IndexStatus IS DISTINCT FROM v_old.IndexStatus AND h.IndexStatus IS NOT NULL THEN
            PERFORM Sal.SP_RaiseDocumentError('وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد');
        END IF;
        IF coalesce(v_old.AdvertNo, 0) <> 0 THEN
            PERFORM Sal.SP_RaiseDocumentError('به دلیل صدور سند حسابداری، سند قابل تغییر نیست.');
        END IF;
        IF coalesce(v_old.IndexStatus, 0) >= 2 THEN
            PERFORM Sal.SP_RaiseDocumentError('سند در وضعیت "' || Sal.Fun_StatusName(v_old.IndexStatus)
                                              || '" می باشد و قابل ویرایش نیست.');
        END IF;
        -- A document whose rows a shop sale wrote is the shop's.
        IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                    WHERE d.Company = v_company AND d.RefRecNo = v_recno
                      AND regexp_replace(coalesce(d.Des, ''), '\s', '', 'g') = 'فروشفروشگاهي') THEN
            PERFORM Sal.SP_RaiseDocumentError('از سند فوق در اسناد فروشگاه استفاده شده است.');
        END IF;
    END IF;

    -- The header's values, as the form asks them (the checks of the window's save, in its order).
    h.IndexDocument := v_form.IndexKind;
    h.ExternalSale := v_form.ExternalSale;
    h.RefPriorForm := nullif(h.RefPriorForm, 0);
    h.RefCustomer := nullif(h.RefCustomer, 0);
    h.RefCostCenter := nullif(h.RefCostCenter, 0);
    h.RefSeller := nullif(h.RefSeller, 0);
    h.RefCellar := nullif(h.RefCellar, 0);
    h.RefSaleCenter := nullif(h.RefSaleCenter, 0);
    h.RefSaleMethod := nullif(h.RefSaleMethod, 0);
    h.RefDeliverySite := nullif(h.RefDeliverySite, 0);
    h.RefProject := nullif(h.RefProject, 0);
    h.RefTreaty := nullif(h.RefTreaty, 0);
    h.RefGroupCustomer := nullif(h.RefGroupCustomer, 0);
    h.RefAddress := nullif(h.RefAddress, 0);
    h.RNPersona_Supplier := nullif(h.RNPersona_Supplier, 0);
    h.RNCompany_Supplier := nullif(h.RNCompany_Supplier, 0);
    IF NOT v_new AND coalesce(v_old.IndexStatus, 0) >= 1 THEN
        h.FiscalYear := coalesce(h.FiscalYear, v_old.FiscalYear);
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false) THEN
        PERFORM Sal.SP_RaiseDocumentError('تاريخ نامعتبر مي باشد.', 0, 'DocumentDate');
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = h.FiscalYear;
    IF NOT FOUND OR h.DocumentDate COLLATE "C" < v_year.StartFiscalYear COLLATE "C"
       OR h.DocumentDate COLLATE "C" > v_year.EndFiscalYear COLLATE "C" THEN
        PERFORM Sal.SP_RaiseDocumentError('تاريخ ورودي بايد در محدوده سال مالي باشد.', 0, 'DocumentDate');
    END IF;
    -- With the numbering row's date switch on, a new document is not dated before the form's latest, and a
    -- stored one's new date does not pass another document.
    v_text := Sal.Fun_DateOrderError(v_company, CASE WHEN v_new THEN NULL ELSE v_recno END, h.RefForm, h.RefProcess,
                                     h.FiscalYear, h.DocumentDate);
    IF v_text IS NOT NULL THEN
        PERFORM Sal.SP_RaiseDocumentError(v_text, 0, 'DocumentDate');
    END IF;
    v_numbering := Sal.Fun_NumberingRow(v_company, h.RefForm, h.FiscalYear);
    v_given := nullif(h.DocumentNo, 0);
    IF v_numbering.RecNo IS NOT NULL AND v_numbering.Automatic = 0 AND v_given IS NOT NULL
       AND (v_given < v_numbering.MinNo OR v_given > v_numbering.MaxNo) THEN
        PERFORM Sal.SP_RaiseDocumentError('شماره در محدوده تعريف شده نمي باشد.', 0, 'DocumentNo');
    END IF;
    IF NOT v_new AND v_given IS NULL AND coalesce(v_numbering.Automatic, 0) = 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('لطفا شماره را وارد کنيد.', 0, 'DocumentNo');
    END IF;
    -- A serial typed by hand lies in the range of the central numbering of the form's kind for the year.
    IF v_form.Serial = 1 AND coalesce(h.SerialNo, 0) <> 0 AND (v_new OR h.SerialNo IS DISTINCT FROM v_old.SerialNo) THEN
        SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_serial_range
          FROM Tbl_Main_FiscalYearNumber n
          JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
         WHERE n.Company = v_company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = v_form.IndexKind
         ORDER BY n.RecNo LIMIT 1;
        IF FOUND AND coalesce(v_serial_range.Automatic, 0) = 0
           AND h.SerialNo NOT BETWEEN coalesce(v_serial_range.StartNumber, 0) AND coalesce(v_serial_range.EndNumber, 0) THEN
            PERFORM Sal.SP_RaiseDocumentError('سريال در محدوده تعريف شده نمي باشد.', 0, 'SerialNo');
        END IF;
    END IF;
    v_party := CASE WHEN v_form.CostCenter = 1 THEN 'مرکز مسئوليت' ELSE 'مشتري' END;
    IF v_form.CostCenter = 1 THEN
        h.RefCustomer := NULL;
        IF h.RefCostCenter IS NULL THEN
            PERFORM Sal.SP_RaiseDocumentError('لطفا ' || v_party || ' را وارد کنيد.', 0, 'RefCostCenter');
        END IF;
    ELSE
        h.RefCostCenter := NULL;
        IF h.RefCustomer IS NULL THEN
            PERFORM Sal.SP_RaiseDocumentError(Sal.Fun_HeaderChoiceMissing(v_company, 'customer', 'header'), 0,
                                              'RefCustomer');
        END IF;
    END IF;
    IF v_form.UseSupplier = 1 AND h.RNPersona_Supplier IS NULL AND h.RNCompany_Supplier IS NULL THEN
        PERFORM Sal.SP_RaiseDocumentError('لطفا تامین کننده را وارد کنيد.', 0, 'RNPersona_Supplier');
    END IF;
    IF v_form.Cellar = 1 AND h.RefCellar IS NULL THEN
        PERFORM Sal.SP_RaiseDocumentError('لطفا انبار را وارد کنيد.', 0, 'RefCellar');
    ELSIF v_form.Cellar = 0 THEN
        h.RefCellar := NULL;
    END IF;
    -- Sale centre, method and site: chosen on a first document, taken from the basis on a later one.
    IF h.RefPriorForm IS NULL THEN
        IF h.RefSaleCenter IS NULL THEN
            PERFORM Sal.SP_RaiseDocumentError(Sal.Fun_HeaderChoiceMissing(v_company, 'salecenter', 'header'), 0,
                                              'RefSaleCenter');
        ELSIF h.RefSaleMethod IS NULL THEN
            PERFORM Sal.SP_RaiseDocumentError(Sal.Fun_HeaderChoiceMissing(v_company, 'salemethod', 'header'), 0,
                                              'RefSaleMethod');
        ELSIF h.RefDeliverySite IS NULL THEN
            PERFORM Sal.SP_RaiseDocumentError(Sal.Fun_HeaderChoiceMissing(v_company, 'deliverysite', 'header'), 0,
                                              'RefDeliverySite');
        END IF;
    END IF;
    IF v_form.ReceiptMethod = 1 AND coalesce(h.IndexRcptMethod, 0) NOT IN (1, 2, 3) THEN
        PERFORM Sal.SP_RaiseDocumentError('لطفا نحوه دريافت را وارد کنيد.', 0, 'IndexRcptMethod');
    END IF;

    -- The master rows the document names, locked FOR KEY SHARE in one order (customer, group, seller,
    -- warehouse, centre, method, site), each one the company's and in use: a delete of one waits for this
    -- save, or has gone before it and this save refuses.
    IF h.RefCustomer IS NOT NULL THEN
        SELECT c.RecNo, c.IsActive, f.NameFormal AS Name INTO v_bad
          FROM Sal.Tbl_DefineCustomer c
          LEFT JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = c.RefFormal
         WHERE c.Company = v_company AND c.RecNo = h.RefCustomer FOR KEY SHARE OF c;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError(Sal.Fun_HeaderChoiceMissing(v_company, 'customer', 'header'), 0,
                                              'RefCustomer');
        ELSIF coalesce(v_bad.IsActive, 1) = 0 THEN
            PERFORM Sal.SP_RaiseDocumentError(v_party || ' غير فعال است.', 0, 'RefCustomer');
        END IF;
        v_text := v_bad.Name;
        PERFORM 1 FROM Sal.Tbl_GroupCustomerDetail m
          JOIN Sal.Tbl_GroupCustomer g ON g.Company = m.Company AND g.RecNo = m.RefGroup
         WHERE m.Company = v_company AND m.RefCustomer = h.RefCustomer AND m.RefGroup = h.RefGroupCustomer
           FOR KEY SHARE OF m, g;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('برای مشتری "' || coalesce(v_text, '') || '" گروه بندی مشتری انجام نشده است!',
                                              0, 'RefGroupCustomer');
        END IF;
    END IF;
    -- The delivery address is one of the customer's own (a cost-centre document names none).
    IF h.RefAddress IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_InfoCustomer i
         WHERE i.Company = v_company AND i.RecNo = h.RefAddress AND i.RefCustomer = h.RefCustomer FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('آدرس انتخاب شده از آدرس هاي مشتري نمي باشد.', 0, 'RefAddress');
        END IF;
    END IF;
    IF h.RefSeller IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_DefineSeller s WHERE s.Company = v_company AND s.RecNo = h.RefSeller FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError(coalesce((SELECT m.SalTitleSeller FROM Main.Tbl_SystemManager m
                                                         WHERE m.Company = v_company), 'عامل فروش')
                                              || ' غير فعال است.', 0, 'RefSeller');
        END IF;
    END IF;
    IF h.RefCellar IS NOT NULL THEN
        PERFORM 1 FROM Tbl_Clr_DefineCellar c
         WHERE c.Company = v_company AND c.RecNo = h.RefCellar AND c.Active = 1 AND coalesce(c.IsAmani, 0) = 0
           FOR KEY SHARE;
        IF NOT FOUND OR (v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') u
                                                      WHERE u.RecNo = h.RefCellar)) THEN
            PERFORM Sal.SP_RaiseDocumentError('لطفا انبار را وارد کنيد.', 0, 'RefCellar');
        END IF;
    END IF;
    IF h.RefSaleCenter IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_DefineSaleCenter c
         WHERE c.Company = v_company AND c.RecNo = h.RefSaleCenter AND c.IsActive = 1 FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError(Sal.Fun_HeaderChoiceMissing(v_company, 'salecenter', 'unknown'), 0,
                                              'RefSaleCenter');
        END IF;
    END IF;
    IF h.RefSaleMethod IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_DefineSaleMethod m
         WHERE m.Company = v_company AND m.RecNo = h.RefSaleMethod AND m.IsActive = 1 FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError(Sal.Fun_HeaderChoiceMissing(v_company, 'salemethod', 'unknown'), 0,
                                              'RefSaleMethod');
        END IF;
    END IF;
    IF h.RefDeliverySite IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_DefineDeliverySite s
         WHERE s.Company = v_company AND s.RecNo = h.RefDeliverySite AND s.IsActive = 1 FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError(Sal.Fun_HeaderChoiceMissing(v_company, 'deliverysite', 'unknown'), 0,
                                              'RefDeliverySite');
        END IF;
    END IF;
    PERFORM Sal.SP_CheckHeaderLinks(v_company, h.RefProject, h.RNPersona_Supplier, h.RNCompany_Supplier);
    -- The basis document's kind is the basis's, not the writer's.
    h.RefPriorIndex := NULL;
    IF h.RefPriorForm IS NOT NULL THEN
        SELECT b.RecNo, b.DocumentDate, b.RecieptStatusIndex, b.IndexDocument INTO v_bad
          FROM Sal.Tbl_HeadDocument b
         WHERE b.Company = v_company AND b.RecNo = h.RefPriorForm FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('سند مبنا یافت نشد.', 0, 'RefPriorForm');
        END IF;
        h.RefPriorIndex := v_bad.IndexDocument;
        IF v_new THEN
            h.RecieptStatusIndex := v_bad.RecieptStatusIndex;
        END IF;
    END IF;

    -- The rows: loaded, each checked, the header's values given to them, then the checks across rows.
    v_count := Sal.SP_LoadDocumentLines(v_company, v_user, p_lines);
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_factors');
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_gifts');
    -- Asked once: the steps this call runs pass their own asks of the three, to the save's end.
    PERFORM Main.SP_SwitchRule('OwnTempTable.' || t, true) FROM unnest(c_work_tables) t;
    -- The gift rows quantity factors gave are the factors' evaluation's again.
    DELETE FROM pg_temp.tmp_sal_lines l WHERE l.IsGift = 1 AND l.IsGiftForDRecNo IS NOT NULL;
    IF v_count = 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('هیچ ردیف اطلاعاتی برای ثبت وجود ندارد!');
    END IF;
    -- A row keeps its key only within its own document: a new one has none. Asked apart for a new and a
    -- stored document, as a question whose answer a save's values fold is planned again at every save.
    IF v_new THEN
        SELECT l.Line INTO v_bad FROM pg_temp.tmp_sal_lines l WHERE l.DRecNo <> 0 ORDER BY l.Line LIMIT 1;
    ELSE
        SELECT l.Line INTO v_bad FROM pg_temp.tmp_sal_lines l
         WHERE l.DRecNo <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                              WHERE d.Company = v_company AND d.DRecNo = l.DRecNo
                                                AND d.RefRecNo = v_recno)
         ORDER BY l.Line LIMIT 1;
    END IF;
    IF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('ردیف در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.', v_bad.Line);
    END IF;
    UPDATE pg_temp.tmp_sal_lines l SET Stored = true WHERE l.DRecNo <> 0;
    -- A user who may not see amounts was shown no prices to send back.
    v_shows_amounts := Sal.Fun_ShowsSaleAmounts();
    IF NOT v_shows_amounts THEN
        PERFORM Sal.SP_HiddenPrices(v_company, v_recno, h);
    END IF;
    PERFORM Sal.SP_CheckDocumentRows(v_company, v_user, v_form, h, v_accept);
    -- What the rows name: their sale centre, method and site, locked as the header's.
    PERFORM 1 FROM Sal.Tbl_DefineSaleCenter c
     WHERE c.Company = v_company AND c.RecNo IN (SELECT l.DRefSaleCenter FROM pg_temp.tmp_sal_lines l)
     ORDER BY c.RecNo FOR KEY SHARE;
    PERFORM 1 FROM Sal.Tbl_DefineSaleMethod m
     WHERE m.Company = v_company AND m.RecNo IN (SELECT l.DRefSaleMethod FROM pg_temp.tmp_sal_lines l)
     ORDER BY m.RecNo FOR KEY SHARE;
    PERFORM 1 FROM Sal.Tbl_DefineDeliverySite s
     WHERE s.Company = v_company AND s.RecNo IN (SELECT l.DRefDeliverySite FROM pg_temp.tmp_sal_lines l)
     ORDER BY s.RecNo FOR KEY SHARE;
    SELECT x.Line, x.Field INTO v_bad FROM (
        SELECT l.Line, CASE WHEN l.DRefSaleCenter IS NOT NULL AND NOT EXISTS (
                                SELECT 1 FROM Sal.Tbl_DefineSaleCenter c
                                 WHERE c.Company = v_company AND c.RecNo = l.DRefSaleCenter) THEN 'DCodeSaleCenter'
                            WHEN l.DRefSaleMethod IS NOT NULL AND NOT EXISTS (
                                SELECT 1 FROM Sal.Tbl_DefineSaleMethod m
                                 WHERE m.Company = v_company AND m.RecNo = l.DRefSaleMethod) THEN 'SaleMethodName'
                            WHEN l.DRefDeliverySite IS NOT NULL AND NOT EXISTS (
                                SELECT 1 FROM Sal.Tbl_DefineDeliverySite s
                                 WHERE s.Company = v_company AND s.RecNo = l.DRefDeliverySite) THEN 'DeliverySiteName'
                       END AS Field
          FROM pg_temp.tmp_sal_lines l) x
     WHERE x.Field IS NOT NULL ORDER BY x.Line LIMIT 1;
    IF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError(
            Sal.Fun_HeaderChoiceMissing(v_company, CASE v_bad.Field WHEN 'DCodeSaleCenter' THEN 'salecenter'
                                                                    WHEN 'SaleMethodName' THEN 'salemethod'
                                                                    ELSE 'deliverysite' END, 'unknown'),
            v_bad.Line, v_bad.Field);
    END IF;
    -- Rows taken from a warehouse document in a chain that had a sale form before: when they come from the
    -- delivery of a sale document with quantity gifts, every row of that sale document comes along, at its
    -- quantity, and nothing else, whichever row is first.
    IF EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines l WHERE l.IndexAdvert BETWEEN 1000 AND 1163)
       AND (v_process.RefStartProcess IS NOT NULL AND v_process.RefStartProcess <> 0
            OR EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm s JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company AND f.RecNo = s.RefForm
                        WHERE s.Company = v_company AND s.RefProcess = h.RefProcess AND s.Priority < v_step.Priority
                          AND f.IndexKind BETWEEN 3000 AND 3499)) THEN
        SELECT g.RefRecNo INTO v_key
          FROM pg_temp.tmp_sal_lines l
          JOIN Tbl_Clr_DetailDocument w ON w.Company = v_company AND w.DRecNo = l.RecNoAdvert
          JOIN Sal.Tbl_DetailDocument g ON g.Company = v_company AND g.DRecNo = w.RecNoAdvert
         WHERE l.IndexAdvert BETWEEN 1000 AND 1163 AND w.IndexAdvert BETWEEN 3000 AND 3499
           AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument x
                        WHERE x.Company = g.Company AND x.RefRecNo = g.RefRecNo AND x.IsGift = 1)
         ORDER BY l.Line LIMIT 1;
        IF v_key IS NOT NULL THEN
            IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument s
                        WHERE s.Company = v_company AND s.RefRecNo = v_key
                          AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument w JOIN pg_temp.tmp_sal_lines l
                                            ON l.RecNoAdvert = w.DRecNo AND l.IndexAdvert BETWEEN 1000 AND 1163
                                         WHERE w.Company = v_company AND w.RecNoAdvert = s.DRecNo AND l.Qty = s.Qty)) THEN
                PERFORM Sal.SP_RaiseDocumentError('سند داراي کالا از نوع اشانتيون تعدادي است.' || E'\r' || repeat(' ', 7)
                                                  || 'بايد تمام آيتمهاي مبنا با هم انتخاب شوند.');
            ELSIF (SELECT count(*) FROM Sal.Tbl_DetailDocument s WHERE s.Company = v_company AND s.RefRecNo = v_key)
                  <> (SELECT count(*) FROM pg_temp.tmp_sal_lines) THEN
                PERFORM Sal.SP_RaiseDocumentError('سند داراي کالا از نوع اشانتيون تعدادي است.' || E'\r' || repeat(' ', 7)
                                                  || 'بعضي از رکوردها براي اسناد ديگر مي باشند.');
            END IF;
        END IF;
        v_key := NULL;
    END IF;
    -- The document is not dated before the documents its rows were built on; asked only of a document with
    -- such rows, since the question is planned again at every save.
    IF EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines l WHERE l.RecNoAdvert IS NOT NULL) THEN
        SELECT l.Line INTO v_bad FROM pg_temp.tmp_sal_lines l
         WHERE l.RecNoAdvert IS NOT NULL
           AND ((l.IndexAdvert BETWEEN 3000 AND 3499
                 AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                               JOIN Sal.Tbl_HeadDocument b ON b.Company = d.Company AND b.RecNo = d.RefRecNo
                              WHERE d.Company = v_company AND d.DRecNo = l.RecNoAdvert
                                AND b.DocumentDate COLLATE "C" > h.DocumentDate COLLATE "C"))
                OR (l.IndexAdvert BETWEEN 1000 AND 1163
                    AND (l.KindOfService = 1
                         OR Sal.Fun_IsAttributeServiceRow(v_company, l.IndexAdvert, l.RecNoAdvert, l.KindOfService))
                    AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                 WHERE d.Company = v_company AND d.DRecNo = l.RecNoAdvert
                                   AND d.DDocumentDate COLLATE "C" > h.DocumentDate COLLATE "C")))
         ORDER BY l.Line LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('تاريخ سند از تاريخ اسناد مبنا کوچکتر است.', 0, 'DocumentDate');
        END IF;
    END IF;
    PERFORM Sal.SP_CheckBasisRows(v_company, v_recno, h, v_process, v_step);
    -- A stored row past temporary keeps what it holds, and stays, as the rows' state trigger holds for every
    -- writer; said here with its row. A new document has no stored rows (a key sent with one was refused).
    IF NOT v_new THEN
        SELECT l.Line, d.Row, d.DIndexStatus INTO v_bad FROM pg_temp.tmp_sal_lines l
          JOIN Sal.Tbl_DetailDocument d ON d.Company = v_company AND d.RefRecNo = v_recno AND d.DRecNo = l.DRecNo
         WHERE l.Stored AND d.DIndexStatus >= 2
           AND (d.KindOfService, d.RNObject, d.RNBarCode, d.Qty, d.PriQty, d.ForQty, d.RNScruple, d.Rate, d.RNValuta,
                d.CurRate, d.CurEqualRate, d.RNCellar, d.RecNoAdvert, d.IndexAdvert, d.IsGift)
               IS DISTINCT FROM
               (l.KindOfService, l.RNObject, l.RNBarCode, l.Qty, l.PriQty, l.ForQty, l.RNScruple, l.Rate, l.RNValuta,
                l.CurRate, l.CurEqualRate, l.RNCellar, l.RecNoAdvert, l.IndexAdvert, l.IsGift::smallint)
         ORDER BY l.Line LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('ردیف ' || v_bad.Row || ' در وضعیت "' || Sal.Fun_StatusName(v_bad.DIndexStatus)
                                              || '" می باشد و کالا، مقدار، واحد، نرخ، ارز و انبار آن قابل تغییر نیست.', v_bad.Line);
        END IF;
        SELECT d.Row, d.DIndexStatus INTO v_bad FROM Sal.Tbl_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.DIndexStatus >= 2
           AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines l WHERE l.DRecNo = d.DRecNo)
         ORDER BY d.Row LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('ردیف ' || v_bad.Row || ' در وضعیت "' || Sal.Fun_StatusName(v_bad.DIndexStatus)
                                              || '" می باشد و قابل حذف نیست.');
        END IF;
        -- Nor does a row a later sale, warehouse or weighing row is built on (RecNoAdvert > 0 lets the warehouse
        -- rows' partial index serve).
        SELECT d.Row INTO v_bad FROM Sal.Tbl_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = v_recno
           AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines l WHERE l.DRecNo = d.DRecNo)
           AND (EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument x
                         WHERE x.Company = d.Company AND x.RecNoAdvert = d.DRecNo AND x.IndexAdvert = v_old.IndexDocument)
                OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument x
                            WHERE x.Company = d.Company AND x.RecNoAdvert = d.DRecNo AND x.RecNoAdvert > 0
                              AND x.IndexAdvert = v_old.IndexDocument)
                OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight x
                            WHERE x.Company = d.Company AND x.RecNoAdvert = d.DRecNo AND x.IndexAdvert = v_old.IndexDocument))
         ORDER BY d.Row LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('ردیف ' || v_bad.Row || ' در اسناد بعدی استفاده شده است و قابل حذف نیست.');
        END IF;
        -- And such a row keeps its item and unit.
        SELECT l.Line, d.Row INTO v_bad FROM pg_temp.tmp_sal_lines l
          JOIN Sal.Tbl_DetailDocument d ON d.Company = v_company AND d.DRecNo = l.DRecNo
         WHERE (d.KindOfService, d.RNObject, d.RNScruple) IS DISTINCT FROM (l.KindOfService, l.RNObject, l.RNScruple)
           AND (EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument x
                         WHERE x.Company = d.Company AND x.RecNoAdvert = d.DRecNo AND x.IndexAdvert = v_old.IndexDocument)
                OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument x
                            WHERE x.Company = d.Company AND x.RecNoAdvert = d.DRecNo AND x.RecNoAdvert > 0
                              AND x.IndexAdvert = v_old.IndexDocument)
                OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight x
                            WHERE x.Company = d.Company AND x.RecNoAdvert = d.DRecNo AND x.IndexAdvert = v_old.IndexDocument))
         ORDER BY l.Line LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('ردیف ' || v_bad.Row || ' در اسناد بعدی استفاده شده است و کالا و واحد آن قابل تغییر نیست.',
                                              v_bad.Line, 'CodeObject');
        END IF;
    END IF;

    -- Prices: each row's typed price against the declarations again (Sal.Fun_SalePricesHeld): a final price
    -- holds the row's price (its currency price on a currency row) unless the user may change prices, and a
    -- row names the declaration row its price came from (none when it was typed over).
    SELECT coalesce(jsonb_agg(to_jsonb(p)), '[]') INTO v_prices
      FROM Sal.Fun_SalePricesHeld(
               (SELECT coalesce(jsonb_agg(jsonb_build_object(
                           'Idx', l.Line, 'KindOfService', l.KindOfService, 'RNObject', l.RNObject,
                           'RNScruple', l.RNScruple, 'Qty', l.Qty, 'DocumentDate', h.DocumentDate,
                           'RefCustomer', h.RefCustomer, 'GroupCustomer', h.RefGroupCustomer,
                           'RefSaleCenter', l.DRefSaleCenter, 'RefSaleMethod', l.DRefSaleMethod,
                           'RefProcess', h.RefProcess, 'RNValuta', l.RNValuta, 'MasterRNObject', l.MasterRNObject,
                           'Rate', CASE WHEN x.Foreign THEN l.CurRate ELSE l.Rate END,
                           'RefSalePrice', coalesce(l.RefSalePrice, 0))), '[]')
                  FROM pg_temp.tmp_sal_lines l
                 CROSS JOIN LATERAL (SELECT l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM v_base_currency AS Foreign) x
                 WHERE l.IsGift = 0 AND l.KindOfService IN (1, 2)), v_company) p
     WHERE p.DRecNo IS NOT NULL;
    -- A row that names no declaration row takes the one its price came from.
    UPDATE pg_temp.tmp_sal_lines l
       SET RefSalePrice = CASE WHEN p.rate = CASE WHEN l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM v_base_currency
                                                  THEN l.CurRate ELSE l.Rate END
                               THEN p.drecno END
      FROM jsonb_to_recordset(v_prices) p(idx integer, drecno integer, rate numeric)
     WHERE l.Line = p.idx AND l.IsGift = 0 AND l.RefSalePrice IS NULL;
    -- The rows off their final price, or naming another declaration row than the one chosen now. A row taken
    -- from a sale basis that keeps its basis row's stored price and declaration row is not off: the basis
    -- was priced by the declaration (another quantity range, or a later declaration at the same price, may
    -- be chosen now).
    -- Kept as a value, not a table: a temporary table is emptied with its TOAST table at every commit.
    SELECT coalesce(jsonb_agg(jsonb_build_object('line', p.idx, 'rate', p.rate, 'drecno', p.drecno,
                                                 'message', p.message) ORDER BY p.idx), '[]')
      INTO v_off_final
      FROM jsonb_to_recordset(v_prices) p(idx integer, drecno integer, indextypeprice smallint, rate numeric,
                                          message text)
      JOIN pg_temp.tmp_sal_lines l ON l.Line = p.idx
     CROSS JOIN LATERAL (SELECT l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM v_base_currency AS Foreign) x
     WHERE p.indextypeprice = 1
       AND (p.rate IS DISTINCT FROM CASE WHEN x.Foreign THEN l.CurRate ELSE l.Rate END
            OR l.RefSalePrice IS DISTINCT FROM p.drecno)
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument b
                        WHERE l.IndexAdvert BETWEEN 3000 AND 3499 AND b.Company = v_company
                          AND b.DRecNo = l.RecNoAdvert AND b.RefSalePrice = l.RefSalePrice
                          AND b.RNValuta IS NOT DISTINCT FROM l.RNValuta
                          AND CASE WHEN x.Foreign THEN b.CurRate ELSE b.Rate END
                              = CASE WHEN x.Foreign THEN l.CurRate ELSE l.Rate END);
    -- A user who may not see amounts was shown no price to keep to the declaration: the row takes it.
    IF NOT v_shows_amounts THEN
        UPDATE pg_temp.tmp_sal_lines l
           SET Rate = CASE WHEN l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM v_base_currency THEN l.Rate
                           ELSE o.Rate END,
               CurRate = CASE WHEN l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM v_base_currency THEN o.Rate
                              ELSE l.CurRate END,
               RefSalePrice = o.DRecNo
          FROM jsonb_to_recordset(v_off_final) o(Line integer, Rate numeric, DRecNo integer)
         WHERE l.Line = o.Line;
        v_off_final := '[]';
    END IF;
    SELECT o.Line, o.Message INTO v_bad
      FROM jsonb_to_recordset(v_off_final) o(Line integer, Message text) ORDER BY o.Line LIMIT 1;
    IF FOUND AND NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3340) THEN
        PERFORM Sal.SP_RaiseDocumentError(v_bad.message, v_bad.Line, 'Rate');
    ELSIF FOUND THEN
        -- A price changed by a user who may change prices comes from no declaration row.
        UPDATE pg_temp.tmp_sal_lines l SET RefSalePrice = NULL
          FROM jsonb_to_recordset(v_prices) p(idx integer, rate numeric)
         WHERE l.Line = p.idx AND p.rate IS DISTINCT FROM CASE WHEN l.RNValuta IS NOT NULL
                                                                AND l.RNValuta IS DISTINCT FROM v_base_currency
                                                               THEN l.CurRate ELSE l.Rate END;
    END IF;

    -- Factors: valued again over the rows as they will be stored, with the user's choices (rows named by
    -- their Line for the evaluation).
    v_evaluate := p_choices IS NOT NULL OR coalesce(v_process.IsAutoBelong, 1) = 1
                  OR (NOT v_new AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b
                                             WHERE b.Company = v_company AND b.RefRecNo = v_recno));
    IF v_evaluate THEN
        -- Gifts are changed by hand only where the form and process let the user (Sal.Fun_PermissionsAddBelong).
        IF (p_choices IS NOT NULL AND jsonb_typeof(p_choices) = 'array'
            AND EXISTS (SELECT 1 FROM jsonb_array_elements(p_choices) c
                         WHERE jsonb_typeof(c) = 'object' AND c ?| ARRAY['Gift', 'Cellar', 'Object', 'Scruple', 'Qty', 'Rate']))
           OR jsonb_typeof(v_h -> 'giftrates') = 'array' AND jsonb_array_length(v_h -> 'giftrates') > 0 THEN
            CASE Sal.Fun_PermissionsAddBelong(v_company, h.RefProcess, h.RefForm)
                WHEN 1, 2 THEN
                    NULL;
                WHEN 3 THEN
                    PERFORM Sal.SP_RaiseDocumentError('امکان تغییر عوامل مقداری در این فرم وجود ندارد!');
                ELSE
                    PERFORM Sal.SP_RaiseDocumentError('امکان تغییر اشانتیون وجود ندارد.');
            END CASE;
        END IF;
        IF p_choices IS NOT NULL AND jsonb_typeof(p_choices) = 'array' THEN
            SELECT coalesce(jsonb_agg(CASE WHEN c ? 'Key'
                                           THEN c || jsonb_build_object('Key', coalesce(
                                                         (SELECT l.Line FROM pg_temp.tmp_sal_lines l
                                                           WHERE l.AutoNumber = (c ->> 'Key')::integer LIMIT 1),
                                                         (SELECT l.Line FROM pg_temp.tmp_sal_lines l
                                                           WHERE l.Row = (c ->> 'Key')::integer ORDER BY l.Line LIMIT 1),
                                                         -1))
                                           ELSE c END), '[]')
              INTO v_choices FROM jsonb_array_elements(p_choices) c;
        ELSE
            SELECT coalesce(jsonb_agg(x.c), '[]') INTO v_choices
              FROM (SELECT DISTINCT jsonb_build_object('Belong', b.RefBelong) AS c
                      FROM Sal.Tbl_DetailBelong b JOIN Sal.Tbl_DefineBelong f ON f.Company = b.Company AND f.RecNo = b.RefBelong
                     WHERE NOT v_new AND b.Company = v_company AND b.RefRecNo = v_recno AND f.IndexDocumentUse = 2
                    UNION ALL
                    SELECT jsonb_build_object('Belong', b.RefBelong, 'Key', l.Line, 'Parameter', b.Amount)
                      FROM Sal.Tbl_DetailBelong b JOIN pg_temp.tmp_sal_lines l ON l.DRecNo = b.RefDRecNo
                     WHERE NOT v_new AND b.Company = v_company AND b.RefRecNo = v_recno AND b.IsChange = 1
                       AND l.IsGift = 0
                       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong k
                                        WHERE k.Company = b.Company AND k.RefRecNo = b.RefRecNo
                                          AND k.RefBelong = b.RefBelong AND k.IsLock = 1)) x;
        END IF;
        IF jsonb_typeof(v_h -> 'giftrates') = 'array' THEN
            SELECT v_choices || coalesce(jsonb_agg(jsonb_build_object(
                       'Belong', (g ->> 'belong')::integer, 'Gift', (g ->> 'gift')::integer,
                       'Rate', (g ->> 'rate')::numeric,
                       'Key', coalesce((SELECT l.Line FROM pg_temp.tmp_sal_lines l
                                         WHERE l.IsGift = 0 AND l.Row = (g ->> 'row')::integer
                                         ORDER BY l.Line LIMIT 1), -1))), '[]')
              INTO v_choices
              FROM jsonb_array_elements(v_h -> 'giftrates') g
             WHERE jsonb_typeof(g) = 'object';
        END IF;
        v_eval_document := jsonb_build_object('Date', h.DocumentDate, 'Customer', h.RefCustomer,
                                              'SaleCenter', h.RefSaleCenter, 'SaleMethod', h.RefSaleMethod,
                                              'DeliverySite', h.RefDeliverySite);
        SELECT coalesce(jsonb_agg(jsonb_build_object(
                   'Key', l.Line, 'Row', l.Row, 'Kind', l.KindOfService, 'Object', l.RNObject, 'Scruple', l.RNScruple,
                   'PriScruple', coalesce(o.RNScruple, s.RNScruple, l.RNScruple), 'ForScruple', o.RNSecScruple,
                   'Qty', l.Qty, 'PriQty', l.PriQty, 'ForQty', l.ForQty, 'Rate', coalesce(l.Rate, 0),
                   'CurEqualRate', l.CurEqualRate, 'SaleCenter', l.DRefSaleCenter, 'SaleMethod', l.DRefSaleMethod,
                   'DeliverySite', l.DRefDeliverySite, 'DRecNo', l.DRecNo) ORDER BY l.Line), '[]')
          INTO v_eval_rows
          FROM pg_temp.tmp_sal_lines l
          LEFT JOIN Tbl_Clr_DefineObject o ON l.KindOfService = 1 AND o.Company = v_company AND o.RecNo = l.RNObject
          LEFT JOIN Sal.Tbl_DefineService s ON l.KindOfService = 2 AND s.Company = v_company AND s.RecNo = l.RNObject
         WHERE l.IsGift = 0;
        -- Valued once: the amount factors kept, the quantity factors' lines handed to the gift rows.
        WITH e AS MATERIALIZED (
                 SELECT * FROM Sal.SP_BelongTODetailDocument(v_company, v_eval_document, v_eval_rows, v_choices) e
                  WHERE e.LineKind IN (1, 2)),
             f AS (INSERT INTO pg_temp.tmp_sal_factors
                   SELECT row_number() OVER (ORDER BY e.RowKey, e.CalOrdering, e.RefBelong), e.LineKind, e.RowKey,
                          e.RefBelong, e.IndexType, e.SumAmount, e.Amount, e.AmountBelong, e.CurAmountBelong, e.IsChange
                     FROM e WHERE e.LineKind = 1)
        SELECT jsonb_agg(to_jsonb(e)) INTO v_gift_lines FROM e WHERE e.LineKind = 2;
        IF v_gift_lines IS NOT NULL THEN
            INSERT INTO pg_temp.tmp_sal_gifts
            SELECT row_number() OVER (), g.RowKey, g.RefBelong, g.KindOfService, g.RNObject, g.RNCellar, g.RNScruple,
                   g.Qty, g.PriQty, g.ForQty, g.Rate, g.Amount, g.AmountBelong, g.CurAmountBelong, g.IsChange, g.Des
              FROM Sal.Fun_SaleFactorGifts(v_company, v_eval_document, v_eval_rows, v_choices, v_gift_lines) g;
        END IF;
    END IF;

    -- What the server keeps: the issuer, confirmer, voucher, status, settlement and delivery marks.
    h.ModifyUser := session_user::text;
    h.ModifyDate := localtimestamp;
    IF v_new THEN
        h.IssuantID := v_user;
        h.SeconderID := NULL;
        h.AdvertNo := NULL;
        h.IndexStatus := CASE WHEN v_step.Conf = 1 THEN 1 ELSE 2 END;
        h.IndexDeliveryStatus := 1;
        h.IndexSell := coalesce(h.IndexSell, 1);
        h.IndexBelong := 1;
        h.ReqstedObject := 0;
        h.RefMaster := NULL;
        h.taxid := NULL;
        IF h.RefPriorForm IS NULL THEN
            h.RecieptStatusIndex := NULL;
        END IF;
    ELSE
        h.IssuantID := v_old.IssuantID;
        h.SeconderID := v_old.SeconderID;
        h.AdvertNo := v_old.AdvertNo;
        h.IndexStatus := v_old.IndexStatus;
        h.IndexDeliveryStatus := v_old.IndexDeliveryStatus;
        h.IndexSell := v_old.IndexSell;
        -- Factors computed by the factor action are to be computed again once the document changed.
        h.IndexBelong := CASE WHEN coalesce(v_old.IndexBelong, 1) = 1 THEN 1 ELSE 2 END;
        h.ReqstedObject := v_old.ReqstedObject;
        h.RecieptStatusIndex := v_old.RecieptStatusIndex;
        h.RefMaster := v_old.RefMaster;
        h.taxid := v_old.taxid;
        h.NumberSeries := v_old.NumberSeries;
        -- A user who may not see amounts was given none to send back: the stored advance payment stays.
        IF NOT v_shows_amounts THEN
            h.PreAmount := v_old.PreAmount;
            h.PreCent := v_old.PreCent;
            h.PreAmountTot := v_old.PreAmountTot;
            h.IsPreTot := v_old.IsPreTot;
        END IF;
    END IF;
    -- The totals, from the rows and the factors the document will hold (those sent, or the stored ones of
    -- the rows kept), so that the header is written with them once.
    h.SumAmount := (SELECT coalesce(sum(round(l.Qty * coalesce(l.Rate, 0), 0)), 0) FROM pg_temp.tmp_sal_lines l)
                   + (SELECT coalesce(sum(round(g.Qty * coalesce(g.Rate, 0), 0)), 0) FROM pg_temp.tmp_sal_gifts g);
    IF v_evaluate THEN
        SELECT coalesce(sum(f.AmountBelong) FILTER (WHERE f.IndexType IN (1, 3)), 0),
               coalesce(sum(f.AmountBelong) FILTER (WHERE f.IndexType = 2), 0)
                   + (SELECT coalesce(sum(g.AmountBelong), 0) FROM pg_temp.tmp_sal_gifts g)
          INTO h.SumAdd, h.SumDeduct
          FROM pg_temp.tmp_sal_factors f;
    ELSE
        SELECT coalesce(sum(b.AmountBelong) FILTER (WHERE b.IndexType IN (1, 3)), 0),
               coalesce(sum(b.AmountBelong) FILTER (WHERE b.IndexType = 2), 0)
          INTO h.SumAdd, h.SumDeduct
          FROM Sal.Tbl_DetailBelong b
         WHERE NOT v_new AND b.Company = v_company AND b.RefRecNo = v_recno
           AND b.RefDRecNo IN (SELECT l.DRecNo FROM pg_temp.tmp_sal_lines l WHERE l.Stored);
    END IF;
    h.SumTot := h.SumAmount + h.SumAdd - h.SumDeduct;
    IF h.SumTot < 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('مبلغ سند منفی می شود.');
    END IF;
    IF coalesce(h.PreAmountTot, 0) > h.SumTot THEN
        PERFORM Sal.SP_RaiseDocumentError('مبلغ پيش دريافت بيشتر از جمع کل مي باشد.', 0, 'PreAmountTot');
    END IF;

    -- Keys from the key counter (a block kept by the session), before the numbering locks.
    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'Sal', 'Tbl_HeadDocument');
    ELSE
        h.RecNo := v_recno;
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.tmp_sal_lines l WHERE l.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'Sal', 'Tbl_DetailDocument', v_count);
        UPDATE pg_temp.tmp_sal_lines l SET DRecNo = v_key + k.n - 1
          FROM (SELECT t.Line, row_number() OVER (ORDER BY t.Line) AS n FROM pg_temp.tmp_sal_lines t
                 WHERE t.DRecNo = 0) k
         WHERE k.Line = l.Line;
    END IF;

    -- Which numbers are due: a new document's, or a stored one's whose series or given number changed.
    v_series := Sal.Fun_NumberSeries(v_company, h.RefForm, h.RefProcess, h.RefSaleCenter, h.RefSaleMethod, h.FiscalYear);
    v_number_due := v_new OR v_series IS DISTINCT FROM v_old.NumberSeries
                    OR (v_given IS NOT NULL AND v_given IS DISTINCT FROM v_old.DocumentNo);
    v_day_due := v_new OR h.DocumentDate IS DISTINCT FROM v_old.DocumentDate;
    v_serial_due := v_form.Serial = 1 AND coalesce(h.SerialNo, 0) = 0;
    h.SerialNo := nullif(h.SerialNo, 0);
    IF NOT v_number_due THEN
        h.DocumentNo := v_old.DocumentNo;
        h.FinalNo := v_old.FinalNo;
    ELSE
        h.DocumentNo := NULL;
    END IF;
    IF NOT v_day_due THEN
        h.DayNo := v_old.DayNo;
    END IF;

    -- The header, then its rows and factors, then the numbers; the tables analysed first if a fresh
    -- server's plans took them for near empty (Sal.SP_AnalyzeGrownTables). The document's version moves
    -- once, before the numbers' locks, not once a statement: the family's triggers pass meanwhile, to the
    -- numbers' update (nothing the save writes belongs to another sale document).
    PERFORM Sal.SP_AnalyzeGrownTables();
    PERFORM Main.SP_SwitchRule('Main.RecordVersion.sal.document', true);
    -- The rows' contract check runs as their statements end, not at the commit, which runs under the
    -- numbers' locks below that every save of the series queues on; deferred again after the save's own.
    SET CONSTRAINTS Sal.Trg_TreatyCheckDue_Check IMMEDIATE;
    -- A new document's history is written by the save itself, after its numbers: its header's and rows'
    -- inserts and its numbers' update pass their history triggers for their own statements only.
    IF v_new THEN
        PERFORM Main.SP_SwitchRule('RowHistory.sal.tbl_headdocument', true);
        INSERT INTO Sal.Tbl_HeadDocument SELECT h.*
        RETURNING jsonb_build_object('documentno', DocumentNo, 'finalno', FinalNo, 'dayno', DayNo,
                                     'serialno', SerialNo, 'detectnumber', DetectNumber) INTO v_inserted;
        PERFORM Main.SP_SwitchRule('RowHistory.sal.tbl_headdocument', false);
    ELSE
        UPDATE Sal.Tbl_HeadDocument d SET
            FiscalYear = h.FiscalYear, DocumentNo = h.DocumentNo, FinalNo = h.FinalNo, DocumentDate = h.DocumentDate,
            DayNo = h.DayNo, RefPriorForm = h.RefPriorForm, RefPriorIndex = h.RefPriorIndex, RefCustomer = h.RefCustomer,
            RefCostCenter = h.RefCostCenter, RefSeller = h.RefSeller, RefCellar = h.RefCellar,
            RefSaleCenter = h.RefSaleCenter, RefSaleMethod = h.RefSaleMethod, RefDeliverySite = h.RefDeliverySite,
            RefTreaty = h.RefTreaty, RefProject = h.RefProject, CodeProject = h.CodeProject, RefAddress = h.RefAddress,
            RefGroupCustomer = h.RefGroupCustomer, IndexRcptMethod = h.IndexRcptMethod, SerialNo = h.SerialNo,
            Reserve = h.Reserve, PreAmount = h.PreAmount, PreCent = h.PreCent, PreAmountTot = h.PreAmountTot,
            IsPreTot = h.IsPreTot, SumAmount = h.SumAmount, SumAdd = h.SumAdd, SumDeduct = h.SumDeduct,
            SumTot = h.SumTot, ExternalSale = h.ExternalSale,
            IndexBelong = h.IndexBelong, TreatyNo = h.TreatyNo, NoDetection = h.NoDetection,
            DateDetection = h.DateDetection, FullDes = h.FullDes, RecieptClause = h.RecieptClause,
            DeliveryDate = h.DeliveryDate, RNGroupFormal = h.RNGroupFormal,
            RNGroupProjectFormal = h.RNGroupProjectFormal, RNGroupCostFormal = h.RNGroupCostFormal,
            RNGroupSellerFormal = h.RNGroupSellerFormal, DetectNumber = h.DetectNumber,
            RNPersona_Supplier = h.RNPersona_Supplier, RNCompany_Supplier = h.RNCompany_Supplier,
            ModifyUser = h.ModifyUser, ModifyDate = h.ModifyDate
         WHERE d.RecNo = h.RecNo AND d.Company + 0 = v_company;
        -- Rows gone from the document go with their attributes and serials.
        DELETE FROM Clr.Tbl_DetailDocumentSpecial s USING Sal.Tbl_DetailDocument d
         WHERE s.Company = v_company AND d.Company = s.Company AND d.DRecNo = s.RefDRecNoSale AND d.RefRecNo = h.RecNo
           AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines l WHERE l.DRecNo = d.DRecNo);
        DELETE FROM Tbl_Clr_SerialObject s USING Sal.Tbl_DetailDocument d
         WHERE s.Company = v_company AND s.TagSystem = 2 AND d.Company = s.Company AND d.DRecNo = s.RefDRecNoSale
           AND d.RefRecNo = h.RecNo AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines l WHERE l.DRecNo = d.DRecNo);
        DELETE FROM Sal.Tbl_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
           AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines l WHERE l.DRecNo = d.DRecNo);
        UPDATE Sal.Tbl_DetailDocument d SET
            Row = l.Row, KindOfService = l.KindOfService, RecNoAdvert = l.RecNoAdvert, IndexAdvert = l.IndexAdvert,
            RNBarCode = l.RNBarCode, RNCellar = l.RNCellar, RNObject = l.RNObject, RNScruple = l.RNScruple,
            Each = l.Each, Equal = l.Equal, Qty = l.Qty, PriQty = l.PriQty, ForQty = l.ForQty,
            ToleranceQty = l.ToleranceQty, PriTlcQty = l.PriTlcQty, ForTlcQty = l.ForTlcQty, Rate = l.Rate,
            RNValuta = l.RNValuta, CurRate = l.CurRate, CurEqualRate = l.CurEqualRate,
            DRefSaleMethod = l.DRefSaleMethod, DRefDeliverySite = l.DRefDeliverySite,
            DIndexRcptMethod = l.DIndexRcptMethod, Des = l.Des, IsGift = l.IsGift, IsGiftForDRecNo = l.IsGiftForDRecNo,
            RefSalePrice = l.RefSalePrice, DRefProject = l.DRefProject, DCodeProject = l.DCodeProject,
            SerialObject = l.SerialObject, DRefSeller = l.DRefSeller, DRefSaleCenter = l.DRefSaleCenter,
            DRNGroupProjectFormal = l.DRNGroupProjectFormal, DRNGroupCostFormal = l.DRNGroupCostFormal,
            MasterRNObject = l.MasterRNObject, MasterAmount = l.MasterAmount
          FROM pg_temp.tmp_sal_lines l
         WHERE l.Stored AND d.Company = v_company AND d.DRecNo = l.DRecNo
           AND (d.Row, d.KindOfService, d.RecNoAdvert, d.IndexAdvert, d.RNBarCode, d.RNCellar, d.RNObject, d.RNScruple,
                d.Each, d.Equal, d.Qty, d.PriQty, d.ForQty, d.ToleranceQty, d.PriTlcQty, d.ForTlcQty, d.Rate,
                d.RNValuta, d.CurRate, d.CurEqualRate, d.DRefSaleMethod, d.DRefDeliverySite, d.DIndexRcptMethod,
                d.Des, d.IsGift, d.IsGiftForDRecNo, d.RefSalePrice, d.DRefProject, d.DCodeProject, d.SerialObject,
                d.DRefSeller, d.DRefSaleCenter, d.DRNGroupProjectFormal, d.DRNGroupCostFormal, d.MasterRNObject,
                d.MasterAmount)
               IS DISTINCT FROM
               (l.Row, l.KindOfService, l.RecNoAdvert, l.IndexAdvert, l.RNBarCode, l.RNCellar, l.RNObject, l.RNScruple,
                l.Each, l.Equal, l.Qty, l.PriQty, l.ForQty, l.ToleranceQty, l.PriTlcQty, l.ForTlcQty, l.Rate,
                l.RNValuta, l.CurRate, l.CurEqualRate, l.DRefSaleMethod, l.DRefDeliverySite, l.DIndexRcptMethod,
                l.Des, l.IsGift, l.IsGiftForDRecNo, l.RefSalePrice, l.DRefProject, l.DCodeProject, l.SerialObject,
                l.DRefSeller, l.DRefSaleCenter, l.DRNGroupProjectFormal, l.DRNGroupCostFormal, l.MasterRNObject,
                l.MasterAmount);
    END IF;
    -- A new document of a form without a confirmation step is born confirmed: its own rows and factors go in
    -- under the state triggers' rule for it (a stored one past temporary was refused above).
    IF v_new AND h.IndexStatus >= 2 THEN
        PERFORM Main.SP_SwitchRule('Sal.SaveConfirmed', true);
    END IF;
    IF v_new THEN
        PERFORM Main.SP_SwitchRule('RowHistory.sal.tbl_detaildocument', true);
    END IF;
    INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RecNoAdvert, IndexAdvert,
                                        RNBarCode, RNCellar, RNObject, RNScruple, Each, Equal, Qty, PriQty, ForQty,
                                        ToleranceQty, PriTlcQty, ForTlcQty, Rate, RNValuta, CurRate, CurEqualRate,
                                        DRefSaleMethod, DRefDeliverySite, DIndexRcptMethod, Des, DIndexStatus, IsGift,
                                        IsGiftForDRecNo, RefSalePrice, DRefProject, DCodeProject, SerialObject,
                                        DRefSeller, DRefSaleCenter, DRNGroupProjectFormal, DRNGroupCostFormal,
                                        MasterRNObject, MasterAmount)
    SELECT v_company, l.DRecNo, h.RecNo, l.Row, l.KindOfService, l.RecNoAdvert, l.IndexAdvert, l.RNBarCode, l.RNCellar,
           l.RNObject, l.RNScruple, l.Each, l.Equal, l.Qty, l.PriQty, l.ForQty, l.ToleranceQty, l.PriTlcQty,
           l.ForTlcQty, l.Rate, l.RNValuta, l.CurRate, l.CurEqualRate, l.DRefSaleMethod, l.DRefDeliverySite,
           l.DIndexRcptMethod, l.Des, h.IndexStatus, l.IsGift, l.IsGiftForDRecNo, l.RefSalePrice, l.DRefProject,
           l.DCodeProject, l.SerialObject, l.DRefSeller, l.DRefSaleCenter, l.DRNGroupProjectFormal,
           l.DRNGroupCostFormal, l.MasterRNObject, l.MasterAmount
      FROM pg_temp.tmp_sal_lines l WHERE NOT l.Stored
     ORDER BY l.DRecNo;
    IF v_new THEN
        PERFORM Main.SP_SwitchRule('RowHistory.sal.tbl_detaildocument', false);
    END IF;
    -- The factors as valued (or the stored ones of the rows kept), the rows' attributes and serials.
    IF v_evaluate THEN
        PERFORM Sal.SP_SaveDocumentFactors(v_company, h, v_new);
    END IF;
    PERFORM Sal.SP_SaveRowSpecials(v_company, v_user);
    IF v_new AND h.IndexStatus >= 2 THEN
        PERFORM Main.SP_SwitchRule('Sal.SaveConfirmed', false);
    END IF;

    -- Sales under a contract stay within what it allows, under its lock to the commit.
    PERFORM Sal.SP_CheckTreatyDocument(v_company, h.RecNo);
    SET CONSTRAINTS Sal.Trg_TreatyCheckDue_Check DEFERRED;

    -- What the numbers' section needs and does not hold the locks for: the number's text part, and the
    -- document's version, moved once for the whole save (its triggers still pass the numbers' update).
    IF v_number_due THEN
        v_char_no := Sal.Fun_CharDocumentNo(v_company, h.RefForm, h.RefProcess, h.RefSaleCenter, h.RefSaleMethod,
                                            h.FiscalYear);
    END IF;
    PERFORM Main.SP_MoveRecordVersions('sal.document', v_company, ARRAY[h.RecNo::text]);

    -- The numbers, last, under their locks held to the commit: the document number in its series (a number
    -- taken meanwhile by a writer outside the lock is passed over, a few times), the day number of the
    -- form, process and date, the serial of the form and process.
    IF v_day_due THEN
        PERFORM pg_advisory_xact_lock(v_company, hashtext(lower('Sal.Tbl_HeadDocument.DayNo|' || h.RefForm || '|'
                                                                || h.RefProcess || '|' || h.FiscalYear || '|'
                                                                || h.DocumentDate)));
        SELECT coalesce(max(d.DayNo), 0) + 1 INTO h.DayNo FROM Sal.Tbl_HeadDocument d
         WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear
           AND d.DocumentDate COLLATE "C" = h.DocumentDate COLLATE "C"
           AND d.RefForm = h.RefForm AND d.RefProcess = h.RefProcess AND d.RecNo <> h.RecNo;
    END IF;
    IF v_serial_due THEN
        PERFORM pg_advisory_xact_lock(v_company, hashtext(lower('Sal.Tbl_HeadDocument.SerialNo|' || h.RefForm || '|'
                                                                || h.RefProcess || '|' || h.FiscalYear)));
        SELECT coalesce(max(d.SerialNo), 0) + 1 INTO h.SerialNo FROM Sal.Tbl_HeadDocument d
         WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear AND d.RefForm = h.RefForm
           AND d.RefProcess = h.RefProcess AND d.RecNo <> h.RecNo;
    ELSIF h.SerialNo IS NOT NULL AND v_form.Serial = 1 THEN
        IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument d
                    WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear AND d.RefForm = h.RefForm
                      AND d.RefProcess = h.RefProcess AND d.SerialNo = h.SerialNo AND d.RecNo <> h.RecNo) THEN
            PERFORM Sal.SP_RaiseDocumentError('سريال تکراري مي باشد', 0, 'SerialNo');
        END IF;
    END IF;
    LOOP
        BEGIN
            IF v_number_due THEN
                IF v_given IS NOT NULL AND coalesce(v_numbering.Automatic, 0) = 0 THEN
                    PERFORM Main.SP_LockNumberSeries(v_company, 'Sal.Tbl_HeadDocument.DocumentNo', v_series);
                    h.DocumentNo := v_given;
                ELSE
                    SELECT n.DocumentNo INTO h.DocumentNo
                      FROM Sal.Fun_NextDocumentNo(v_company, h.RefForm, h.RefProcess, h.RefSaleCenter, h.RefSaleMethod,
                                                  h.FiscalYear) n;
                END IF;
                h.FinalNo := Sal.Fun_FinalNo(v_char_no, h.DocumentNo);
            END IF;
            h.DetectNumber := coalesce(nullif(h.DetectNumber, 0), h.DocumentNo);
            -- By the key alone (the company checked on what it finds): for a company the statistics have
            -- not seen, any index beginning with the company looked as good, and read all its headers.
            IF v_new THEN
                PERFORM Main.SP_SwitchRule('RowHistory.sal.tbl_headdocument', true);
            END IF;
            UPDATE Sal.Tbl_HeadDocument d SET DocumentNo = h.DocumentNo, FinalNo = h.FinalNo, DayNo = h.DayNo,
                                              SerialNo = h.SerialNo, DetectNumber = h.DetectNumber
             WHERE d.RecNo = h.RecNo AND d.Company + 0 = v_company
               AND (d.DocumentNo, d.FinalNo, d.DayNo, d.SerialNo, d.DetectNumber) IS DISTINCT FROM
                   (h.DocumentNo, h.FinalNo, h.DayNo, h.SerialNo, h.DetectNumber)
            RETURNING jsonb_build_object('documentno', d.DocumentNo, 'finalno', d.FinalNo, 'dayno', d.DayNo,
                                         'serialno', d.SerialNo, 'detectnumber', d.DetectNumber) INTO v_numbered;
            IF v_new THEN
                PERFORM Main.SP_SwitchRule('RowHistory.sal.tbl_headdocument', false);
            END IF;
            EXIT;
        EXCEPTION WHEN unique_violation THEN
            v_try := v_try + 1;
            IF v_given IS NOT NULL AND coalesce(v_numbering.Automatic, 0) = 0 THEN
                PERFORM Sal.SP_RaiseDocumentError('شماره تکراري مي باشد', 0, 'DocumentNo');
            ELSIF v_try >= c_tries THEN
                PERFORM Sal.SP_RaiseDocumentError('شماره سند تکراری است', 0, 'DocumentNo');
            END IF;
        END;
    END LOOP;
    PERFORM Main.SP_SwitchRule('Main.RecordVersion.sal.document', false);
    -- The three records the history triggers write for them (Main.Trg_Main_HistoryLogMaker): the header's
    -- key, its rows' keys in the order written, and the numbers' change with the values it replaced.
    IF v_new THEN
        INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, TableCompanyId,
                                         TableId)
        SELECT r.Action, session_user, r.Name, r.Keys, r.Image, v_company, r.Id
          FROM (SELECT 1 AS n, 1 AS Action, 'sal.tbl_headdocument' AS Name,
                       jsonb_build_array(jsonb_build_object('company', v_company, 'recno', h.RecNo)) AS Keys,
                       NULL::jsonb AS Image, h.RecNo AS Id
                UNION ALL
                SELECT 2, 1, 'sal.tbl_detaildocument',
                       jsonb_agg(jsonb_build_object('company', v_company, 'drecno', l.DRecNo) ORDER BY l.DRecNo),
                       NULL, NULL::integer
                  FROM pg_temp.tmp_sal_lines l WHERE NOT l.Stored HAVING count(*) > 0
                UNION ALL
                SELECT 3, 2, 'sal.tbl_headdocument',
                       jsonb_build_array(jsonb_build_object('company', v_company, 'recno', h.RecNo)),
                       jsonb_build_array((SELECT coalesce(jsonb_object_agg(e.key, e.value), '{}') FROM jsonb_each(v_inserted) e
                                           WHERE e.value IS DISTINCT FROM v_numbered -> e.key)),
                       h.RecNo
                 WHERE v_numbered IS NOT NULL) r
         ORDER BY r.n;
    END IF;

    -- A stored document's new number goes into the warehouse rows built on its rows (their copy of the
    -- basis number), the company's alone; the warehouse's own row rights do not ask the seller.
    IF NOT v_new AND h.DocumentNo IS DISTINCT FROM v_old.DocumentNo THEN
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_detaildocument', true);
        UPDATE Tbl_Clr_DetailDocument x SET AdvertNo = h.DocumentNo
         WHERE x.Company = v_company AND x.IndexAdvert = h.IndexDocument
           AND x.RecNoAdvert IN (SELECT d.DRecNo FROM Sal.Tbl_DetailDocument d
                                  WHERE d.Company = v_company AND d.RefRecNo = h.RecNo)
           AND x.AdvertNo IS DISTINCT FROM h.DocumentNo;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_detaildocument', false);
    END IF;

    IF v_staging THEN
        UPDATE Sal.Tbl_TempExportation t SET DRecNo = l.DRecNo, SaveRecord = 0, IsChange = 0, Rate = l.Rate,
                                            DIndexStatus = coalesce(d.DIndexStatus, t.DIndexStatus),
                                            DRefSaleMethod = l.DRefSaleMethod, DRefDeliverySite = l.DRefDeliverySite,
                                            DIndexRcptMethod = l.DIndexRcptMethod, DRefSaleCenter = l.DRefSaleCenter,
                                            DRefProject = l.DRefProject, RNCellar = l.RNCellar
          FROM pg_temp.tmp_sal_lines l
          LEFT JOIN Sal.Tbl_DetailDocument d ON d.Company = v_company AND d.DRecNo = l.DRecNo
         WHERE t.AutoNumber = l.AutoNumber AND t.Company = v_company AND t.UserID = v_user
           AND t.SessionPid = pg_backend_pid();
    END IF;
    PERFORM Main.SP_SwitchRule('OwnTempTable.' || t, false) FROM unnest(c_work_tables) t;
    RETURN jsonb_build_object('recno', h.RecNo, 'documentno', h.DocumentNo, 'finalno', h.FinalNo, 'dayno', h.DayNo,
                              'serialno', h.SerialNo, 'indexstatus', h.IndexStatus);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveDocument(jsonb, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveDocument(jsonb, jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveDocument IS
    'Saves a sale document (header, rows, factors) with its rights, checks, master-row locks and numbers in one call; returns its RecNo and numbers. Called by SaleDocumentsData::fSave and Sal.SP_SaveCopyDocument.';
