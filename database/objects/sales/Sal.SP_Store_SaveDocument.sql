-- Saves a shop document, header, rows and factor rows, in the caller's transaction and one call: the rows
-- are the session user's row buffer (Sal.Tbl_TempExportation); a buffer row's DRecNo names its stored row (0
-- a new one, whose key is written back into the buffer, so that a second save updates the same rows); stored
-- rows the buffer no longer has are deleted. The shop's factors are the cashier's, by hand: the user's factor
-- rows (Sal.Tbl_Store_TempDetailBelong) name the factor and its parameter, and the amounts are worked here
-- over the rows as they will be stored (Sal.SP_Store_ValueBelong), the tax at the percent of the declaration
-- row that priced the row; the amounts written there are never stored. The numbers are taken last, under the
-- shared numbering locks: DocumentNo per
-- company and fiscal year, DayNo per company, fiscal year and date (again when a stored document's date
-- changes). Any refusal leaves nothing written.
--
-- p_header: the columns of Sal.Tbl_Store_HeadDocument by name in any letter case; Id null or 0 for a new
--   document; IndexStatus 0 (pending: rows are not checked) or 1 (registered); RecordVersion the version of
--   'sal.shopdocument' the window read (a stored document changed since, its rows and factor rows included,
--   is refused, SQLSTATE TV001); "Accept" the list of the
--   questions the user answered Yes. The installation role names the company as Company; for a user the
--   session gives company and user. What the server keeps is not the client's: numbers, issuer, settling
--   user and method, AdvertNo, totals and time.
-- Rights: 3093 a new document, 3094 a change, 3097 a stored row taken off it.
-- Refusals: Sal.SP_RaiseDocumentError (SQLSTATE TS001, the message, the row and column at fault, or the
--   question "ZeroRate" for a registered row without a price). Every row is checked before any refusal, so
--   that the first fault of the rows is the one reported, and a row without a price is asked about only
--   when no row has a fault the user cannot pass.
-- Result: the saved document's Id, DocumentNo, DayNo and IndexStatus as JSON.
CREATE OR REPLACE FUNCTION Sal.SP_Store_SaveDocument(p_header jsonb)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_accept text[] := CASE WHEN jsonb_typeof(v_h -> 'accept') = 'array'
                            THEN ARRAY(SELECT jsonb_array_elements_text(v_h -> 'accept')) ELSE '{}' END;
    v_actor record;
    v_company integer;
    v_user integer;
    v_id integer := coalesce(nullif(v_h ->> 'id', '')::integer, 0);
    v_new boolean;
    h Sal.Tbl_Store_HeadDocument%ROWTYPE;
    v_old Sal.Tbl_Store_HeadDocument%ROWTYPE;
    v_year record;
    v_text text;
    v_fault record;
    v_filter smallint := 0;
    v_rows integer;
BEGIN
    v_actor := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company := v_actor.Company;
    v_user := v_actor.UserID;
    v_new := v_id <= 0;
    h := jsonb_populate_record(NULL::Sal.Tbl_Store_HeadDocument, v_h - 'id' - 'company');
    h.Company := v_company;
    h.IndexStatus := coalesce(h.IndexStatus, 1);
    IF h.IndexStatus NOT IN (0, 1) THEN
        PERFORM Sal.SP_RaiseDocumentError('وضعیت سند نامعتبر است.', 0, 'IndexStatus');
    END IF;
    IF v_user <> 0 AND NOT Main.Fun_HasRight(CASE WHEN v_new THEN 3093 ELSE 3094 END) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;

    -- The stored document under its lock: held ones change no more; it keeps its year and numbers.
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Sal.Tbl_Store_HeadDocument d WHERE d.Company = v_company AND d.Id = v_id FOR UPDATE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
        END IF;
        v_text := Sal.Fun_StoreDocumentHeld(v_company, v_id);
        IF v_text IS NOT NULL THEN
            PERFORM Sal.SP_RaiseDocumentError(v_text);
        END IF;
        h.RecNo_FiscalYear := v_old.RecNo_FiscalYear;
        -- A document sold at another user's box is not this cashier's to change.
        IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Fun_Store_UserCashBoxes(v_company) b WHERE b.Id = v_old.Id_StoreCashBox) THEN
            PERFORM Sal.SP_RaiseDocumentError('صندوق فروشگاهی سند از صندوق های شما نیست.', 0, 'Id_StoreCashBox');
        END IF;
        -- Its rows and factor rows are replaced by the buffer's: the document as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('sal.shopdocument', v_company, ARRAY[v_id::text],
                                           (v_h ->> 'recordversion')::bigint);
    END IF;

    -- The header's values.
    SELECT y.RecNo, y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.RecNo = h.RecNo_FiscalYear;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('سال مالی سند مشخص نشده است.', 0, 'RecNo_FiscalYear');
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false)
       OR h.DocumentDate COLLATE "C" < v_year.StartFiscalYear COLLATE "C"
       OR h.DocumentDate COLLATE "C" > v_year.EndFiscalYear COLLATE "C" THEN
        PERFORM Sal.SP_RaiseDocumentError('تاريخ ورودي بايد در محدوده سال مالي باشد.', 0, 'DocumentDate');
    END IF;
    PERFORM 1 FROM Sal.Tbl_DefineProcess p
     WHERE p.Company = v_company AND p.RecNo = h.RecNo_Process AND coalesce(p.IsActive, 1) = 1 FOR KEY SHARE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('فرآیند سند مشخص نشده است.', 0, 'RecNo_Process');
    END IF;
    PERFORM 1 FROM Sal.Tbl_StoreCashBox b
     WHERE b.Company = v_company AND b.Id = h.Id_StoreCashBox AND coalesce(b.IsActive, 1) = 1 FOR KEY SHARE;
    IF NOT FOUND OR (v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Fun_Store_UserCashBoxes(v_company) b WHERE b.Id = h.Id_StoreCashBox)) THEN
        PERFORM Sal.SP_RaiseDocumentError('صندوق فروشگاهی سند از صندوق های شما نیست.', 0, 'Id_StoreCashBox');
    END IF;
    h.RecNo_Customer := nullif(h.RecNo_Customer, 0);
    IF h.RecNo_Customer IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_DefineCustomer c
         WHERE c.Company = v_company AND c.RecNo = h.RecNo_Customer AND coalesce(c.IsActive, 1) = 1 FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('مشتري غير فعال است.', 0, 'RecNo_Customer');
        END IF;
    ELSIF h.IndexStatus = 1 THEN
        PERFORM Sal.SP_RaiseDocumentError('لطفا مشتري را وارد کنيد.', 0, 'RecNo_Customer');
    END IF;
    h.RecNo_Cellar := nullif(h.RecNo_Cellar, 0);
    IF h.RecNo_Cellar IS NOT NULL THEN
        PERFORM 1 FROM Tbl_Clr_DefineCellar c
         WHERE c.Company = v_company AND c.RecNo = h.RecNo_Cellar AND c.Active = 1 FOR KEY SHARE;
        IF NOT FOUND OR (v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') u
                                                      WHERE u.RecNo = h.RecNo_Cellar)) THEN
            PERFORM Sal.SP_RaiseDocumentError('لطفا انبار را وارد کنيد.', 0, 'RecNo_Cellar');
        END IF;
    END IF;
    h.RecNo_Seller := nullif(h.RecNo_Seller, 0);
    IF h.RecNo_Seller IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineSeller s WHERE s.Company = v_company AND s.RecNo = h.RecNo_Seller) THEN
        PERFORM Sal.SP_RaiseDocumentError('واسط فروش نامعتبر است.', 0, 'RecNo_Seller');
    END IF;
    -- The custom items take only the values their kind offers (a supplier by its person).
    IF EXISTS (SELECT 1 FROM (VALUES (1, nullif(h.RecNo_SaleCenter, 0)), (2, nullif(h.RecNo_Project, 0)),
                                     (3, nullif(h.RecNo_DeliverySite, 0)), (4, nullif(h.RecNo_GroupCustomer, 0))) v(Kind, Key)
                WHERE v.Key IS NOT NULL
                  AND NOT EXISTS (SELECT 1 FROM Sal.Fun_Store_CustomItemChoices(v_company, v.Kind) c WHERE c.RecNo = v.Key))
       OR (nullif(h.RNPersona_Supplier, 0) IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineSupplier s WHERE s.Company = v_company AND s.RNPersona = h.RNPersona_Supplier)) THEN
        PERFORM Sal.SP_RaiseDocumentError('مقدار اقلام اختصاصی سند نامعتبر است.');
    END IF;
    SELECT s.FilterObjectsAfterChangeCellar INTO v_filter FROM Sal.Tbl_Store_Setting s WHERE s.Company = v_company;

    -- The rows: the buffer's, each checked; a stored row's key is one of this document's rows.
    -- The session keeps the table, so that the statements over it keep their plans; it is emptied here, not at
    -- commit, where a truncation would hold the numbering locks a moment longer.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Store_Rows (
        AutoNumber integer, Row integer, DRecNo integer, Kind integer, RNObject integer, RNBarCode integer,
        RNScruple integer, Qty numeric, Rate numeric, APBelong numeric, DPBelong numeric, DAmountBelong numeric,
        AAmountBelong numeric, RNValuta integer, CurRate numeric, CurEqualRate numeric, Des varchar(200),
        IsGift smallint, RefSalePrice integer, RNCellar integer, Item integer, PriScruple integer,
        ForScruple integer, Each numeric, Equal numeric, Service integer, ServiceScruple integer, Cellar integer,
        Stored integer, PriQty numeric, ForQty numeric, NewId integer);
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Store_Rows');
    DELETE FROM pg_temp.Tmp_Store_Rows;
    INSERT INTO pg_temp.Tmp_Store_Rows
    SELECT t.AutoNumber, coalesce(t.Row, (row_number() OVER (ORDER BY t.Row, t.AutoNumber))::integer) AS Row,
           coalesce(t.DRecNo, 0) AS DRecNo, coalesce(t.DRefServiceName, 1) AS Kind, t.RNObject, t.RNBarCode,
           t.RNScruple, t.Qty, t.Rate, t.APBelong, t.DPBelong, t.DAmountBelong, t.AAmountBelong, t.RNValuta,
           t.CurRate, t.CurEqualRate, t.Des, coalesce(t.IsGift, 0) AS IsGift, nullif(t.RefSalePrice, 0) AS RefSalePrice, t.RNCellar,
           o.RecNo AS Item, o.RNScruple AS PriScruple, o.RNSecScruple AS ForScruple, o.Each, o.Equal,
           v.RecNo AS Service, v.RNScruple AS ServiceScruple, c.RecNo AS Cellar, d.Id AS Stored,
           NULL::numeric AS PriQty, NULL::numeric AS ForQty, NULL::integer AS NewId
      FROM Sal.Tbl_TempExportation t
      LEFT JOIN Tbl_Clr_DefineObject o ON coalesce(t.DRefServiceName, 1) = 1 AND o.Company = t.Company AND o.RecNo = t.RNObject
      LEFT JOIN Sal.Tbl_DefineService v ON t.DRefServiceName = 2 AND v.Company = t.Company AND v.RecNo = t.RNObject
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = t.Company AND c.RecNo = coalesce(t.RNCellar, h.RecNo_Cellar)
                                     AND coalesce(t.DRefServiceName, 1) = 1
      LEFT JOIN Sal.Tbl_Store_DetailDocument d ON d.Company = t.Company AND d.Id = t.DRecNo
                                              AND d.Id_Tbl_Store_HeadDocument = v_id
     WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid();
    SELECT count(*) INTO v_rows FROM pg_temp.Tmp_Store_Rows;
    -- Taking a stored row off the document is the row delete's right.
    IF v_user <> 0 AND NOT v_new AND NOT Main.Fun_HasRight(3097)
       AND EXISTS (SELECT 1 FROM Sal.Tbl_Store_DetailDocument d
                    WHERE d.Company = v_company AND d.Id_Tbl_Store_HeadDocument = v_id
                      AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Store_Rows t WHERE t.DRecNo = d.Id)) THEN
        RAISE EXCEPTION 'کاربر اجازه حذف ردیف اطلاعات را ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT t.Row, CASE WHEN t.DRecNo <> 0 AND t.Stored IS NULL THEN 'ردیف سند نامعتبر است.'
                       WHEN t.Kind NOT IN (1, 2) OR (t.RNObject IS NOT NULL AND t.Item IS NULL AND t.Service IS NULL)
                           THEN 'کالای ردیف نامعتبر است.'
                       WHEN t.RNScruple IS NOT NULL AND (t.Item IS NOT NULL OR t.Service IS NOT NULL)
                            AND t.RNScruple IS DISTINCT FROM t.PriScruple
                            AND t.RNScruple IS DISTINCT FROM t.ForScruple AND t.RNScruple IS DISTINCT FROM t.ServiceScruple
                           THEN 'واحد سنجش ردیف نامعتبر است.'
                       WHEN coalesce(t.RNCellar, 0) <> 0 AND t.Cellar IS NULL THEN 'انبار ردیف نامعتبر است.'
                       WHEN t.Qty < 0 OR t.Rate < 0 THEN 'مقدار و مبلغ ردیف نمی تواند منفی باشد.' END AS Message,
           CASE WHEN t.Qty < 0 OR t.Rate < 0 THEN 'Qty' WHEN coalesce(t.RNCellar, 0) <> 0 AND t.Cellar IS NULL THEN 'RNCellar'
                ELSE 'RNObject' END AS Field
      INTO v_fault FROM pg_temp.Tmp_Store_Rows t
     WHERE (t.DRecNo <> 0 AND t.Stored IS NULL) OR t.Kind NOT IN (1, 2)
        OR (t.RNObject IS NOT NULL AND t.Item IS NULL AND t.Service IS NULL)
        OR (t.RNScruple IS NOT NULL AND (t.Item IS NOT NULL OR t.Service IS NOT NULL) AND t.RNScruple IS DISTINCT FROM t.PriScruple
            AND t.RNScruple IS DISTINCT FROM t.ForScruple AND t.RNScruple IS DISTINCT FROM t.ServiceScruple)
        OR (coalesce(t.RNCellar, 0) <> 0 AND t.Cellar IS NULL) OR t.Qty < 0 OR t.Rate < 0
     ORDER BY t.Row LIMIT 1;
    IF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('در ردیف ' || v_fault.Row || ' ' || v_fault.Message, v_fault.Row, v_fault.Field);
    END IF;
    IF v_user <> 0 AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Store_Rows t WHERE t.Cellar IS NOT NULL AND coalesce(t.RNCellar, 0) <> 0
                                  AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') u WHERE u.RecNo = t.Cellar)) THEN
        PERFORM Sal.SP_RaiseDocumentError('لطفا انبار را وارد کنيد.', 0, 'RNCellar');
    END IF;
    IF h.IndexStatus <> 0 THEN
        IF v_rows = 0 THEN
            PERFORM Sal.SP_RaiseDocumentError('هیچ کالایی در سند وجود وارد نشده!', 0, 'RNObject');
        END IF;
        SELECT t.Row, CASE WHEN t.RNObject IS NULL THEN ' کالا وارد نشده!' WHEN t.RNScruple IS NULL THEN ' واحد سنجش وارد نشده!'
                           WHEN coalesce(t.Qty, 0) = 0 THEN ' مقدار وارد نشده!' ELSE ' انبار وارد نشده!' END AS Message,
               CASE WHEN t.RNObject IS NULL THEN 'RNObject' WHEN t.RNScruple IS NULL THEN 'RNScruple'
                    WHEN coalesce(t.Qty, 0) = 0 THEN 'Qty' ELSE 'RNCellar' END AS Field
          INTO v_fault FROM pg_temp.Tmp_Store_Rows t
         WHERE t.RNObject IS NULL OR t.RNScruple IS NULL OR coalesce(t.Qty, 0) = 0
            OR (t.Kind = 1 AND t.Cellar IS NULL AND v_filter = 1)
         ORDER BY t.Row LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('در ردیف ' || v_fault.Row || v_fault.Message, v_fault.Row, v_fault.Field);
        END IF;
        SELECT t.Row INTO v_fault FROM pg_temp.Tmp_Store_Rows t WHERE coalesce(t.Rate, 0) = 0 ORDER BY t.Row LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('در ردیف ' || v_fault.Row || ' مبلغ وارد نشده؛ آیا ادامه میدهید؟',
                                              v_fault.Row, 'Rate', 'ZeroRate', v_accept);
        END IF;
    END IF;
    -- Quantities in the item's two units; a service has one unit.
    UPDATE pg_temp.Tmp_Store_Rows t
       SET PriQty = CASE WHEN t.Kind = 2 OR t.RNScruple IS NOT DISTINCT FROM t.PriScruple OR t.ForScruple IS NULL THEN t.Qty
                         ELSE round(t.Qty * t.Each / nullif(t.Equal, 0), 3) END,
           ForQty = CASE WHEN t.Kind = 2 OR t.ForScruple IS NULL THEN NULL
                         WHEN t.RNScruple IS NOT DISTINCT FROM t.PriScruple THEN round(t.Qty * t.Equal / nullif(t.Each, 0), 3)
                         ELSE t.Qty END;

    -- The factors, valued over the rows at the prices they will be stored with, for the header's customer,
    -- centre, site and date.
    IF EXISTS (SELECT 1 FROM Sal.Tbl_Store_TempDetailBelong f
                JOIN pg_temp.Tmp_Store_Rows t ON t.AutoNumber = f.Id_Temp
               WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
                 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong g WHERE g.Company = f.Company AND g.RecNo = f.RecNoBelong)) THEN
        PERFORM Sal.SP_RaiseDocumentError('عامل فروش ردیف نامعتبر است.');
    END IF;
    -- The value-added tax takes the percent of the declaration row that priced the row, never one the
    -- factor rows carry; a row declared without tax carries none.
    DELETE FROM Sal.Tbl_Store_TempDetailBelong f
     USING Sal.Tbl_Store_Setting s, Sal.Tbl_TempExportation t
      LEFT JOIN Sal.Tbl_DetailSalePrice p ON p.Company = t.Company AND p.DRecNo = t.RefSalePrice AND p.IsStore
     WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
       AND s.Company = f.Company AND f.RecNoBelong = s.RecNoBelongTax
       AND t.Company = f.Company AND t.UserID = f.UserId AND t.SessionPid = f.SessionPid AND t.AutoNumber = f.Id_Temp
       AND coalesce(p.HighQty, 0) <= 0;
    UPDATE Sal.Tbl_Store_TempDetailBelong f
       SET Amount = CASE WHEN g.IndexValue = 2 THEN p.HighQty
                         ELSE round(round(coalesce(t.Qty, 0) * coalesce(t.Rate, 0), 0) * p.HighQty / 100, 0) END
      FROM Sal.Tbl_Store_Setting s, Sal.Tbl_DefineBelong g, Sal.Tbl_TempExportation t
      JOIN Sal.Tbl_DetailSalePrice p ON p.Company = t.Company AND p.DRecNo = t.RefSalePrice AND p.IsStore
     WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
       AND s.Company = f.Company AND f.RecNoBelong = s.RecNoBelongTax AND g.Company = f.Company AND g.RecNo = f.RecNoBelong
       AND t.Company = f.Company AND t.UserID = f.UserId AND t.SessionPid = f.SessionPid AND t.AutoNumber = f.Id_Temp;
    -- Every factor amount is worked again from the rows and the parameters: what the factor rows say it
    -- comes to is never stored.
    PERFORM Sal.SP_Store_ValueBelong(v_company, v_user);
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Store_Factors (
        AutoNumber integer, RefBelong integer, Amount numeric, AmountBelong numeric, IsChange smallint);
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Store_Factors');
    DELETE FROM pg_temp.Tmp_Store_Factors;
    INSERT INTO pg_temp.Tmp_Store_Factors
    SELECT f.Id_Temp, f.RecNoBelong, f.Amount, f.AmountBelong, f.IsChange
      FROM Sal.Tbl_Store_TempDetailBelong f JOIN pg_temp.Tmp_Store_Rows t ON t.AutoNumber = f.Id_Temp
     WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid();

    -- The header, then its rows and factor rows.
    h.IssuantID := nullif(v_user, 0);
    h.ModifyDate := localtimestamp;
    IF v_new THEN
        INSERT INTO Sal.Tbl_Store_HeadDocument (Company, RecNo_FiscalYear, DocumentNo, DayNo, DocumentDate, IndexStatus,
               RecNo_Process, RecNo_Form, Id_StoreCashBox, RecNo_Seller, RecNo_Customer, RecNo_Cellar, FullDes, Tell,
               IssuantID, RecNo_SaleCenter, RecNo_Project, RecNo_DeliverySite, RecNo_GroupCustomer, RNPersona_Supplier,
               ModifyDate)
        VALUES (v_company, h.RecNo_FiscalYear, NULL, NULL, h.DocumentDate, h.IndexStatus, h.RecNo_Process, h.RecNo_Form,
                h.Id_StoreCashBox, h.RecNo_Seller, h.RecNo_Customer, h.RecNo_Cellar, h.FullDes, h.Tell, h.IssuantID,
                nullif(h.RecNo_SaleCenter, 0), nullif(h.RecNo_Project, 0), nullif(h.RecNo_DeliverySite, 0),
                nullif(h.RecNo_GroupCustomer, 0), nullif(h.RNPersona_Supplier, 0), h.ModifyDate)
        RETURNING Id INTO v_id;
    ELSE
        UPDATE Sal.Tbl_Store_HeadDocument d
           SET DocumentDate = h.DocumentDate, IndexStatus = h.IndexStatus,
               -- A new date's day number comes last, with the lock of that date.
               DayNo = CASE WHEN d.DocumentDate IS DISTINCT FROM h.DocumentDate THEN NULL ELSE d.DayNo END, RecNo_Process = h.RecNo_Process,
               RecNo_Form = h.RecNo_Form, Id_StoreCashBox = h.Id_StoreCashBox, RecNo_Seller = h.RecNo_Seller,
               RecNo_Customer = h.RecNo_Customer, RecNo_Cellar = h.RecNo_Cellar, FullDes = h.FullDes, Tell = h.Tell,
               IssuantID = h.IssuantID, RecNo_SaleCenter = nullif(h.RecNo_SaleCenter, 0),
               RecNo_Project = nullif(h.RecNo_Project, 0), RecNo_DeliverySite = nullif(h.RecNo_DeliverySite, 0),
               RecNo_GroupCustomer = nullif(h.RecNo_GroupCustomer, 0),
               RNPersona_Supplier = nullif(h.RNPersona_Supplier, 0), ModifyDate = h.ModifyDate
         WHERE d.Company = v_company AND d.Id = v_id;
    END IF;

    DELETE FROM Sal.Tbl_Store_DetailBelong b
     WHERE b.Company = v_company AND b.Id_Head = v_id
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Store_Rows t
                         JOIN pg_temp.Tmp_Store_Factors f ON f.AutoNumber = t.AutoNumber
                        WHERE t.DRecNo = b.Id_Detail AND f.RefBelong = b.RecNoBelong);
    DELETE FROM Sal.Tbl_Store_DetailDocument d
     WHERE d.Company = v_company AND d.Id_Tbl_Store_HeadDocument = v_id
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Store_Rows t WHERE t.DRecNo = d.Id);
    -- New rows take their keys first, so that rows, buffer keys and factor rows are written set by set.
    UPDATE pg_temp.Tmp_Store_Rows t SET NewId = nextval(pg_get_serial_sequence('sal.tbl_store_detaildocument', 'id'))
     WHERE t.DRecNo = 0;
    INSERT INTO Sal.Tbl_Store_DetailDocument (Id, Id_Tbl_Store_HeadDocument, Company, Row, KindOfService, RecNo_Object,
           RecNo_BarCode, RecNo_Scruple, Qty, PriQty, ForQty, Rate, APBelong, DPBelong, SumDeductions, SumAdditions,
           RecNo_Valuta, Currency_Rate, Currency_EqualRate, Des, IsGift, DRecNo_SalePrice, RecNo_Cellar)
    SELECT t.NewId, v_id, v_company, t.Row, t.Kind, t.RNObject, t.RNBarCode, t.RNScruple, t.Qty, t.PriQty, t.ForQty,
           round(t.Rate, 0), t.APBelong, t.DPBelong, t.DAmountBelong, t.AAmountBelong, t.RNValuta, t.CurRate,
           t.CurEqualRate, t.Des, t.IsGift, t.RefSalePrice, t.Cellar
      FROM pg_temp.Tmp_Store_Rows t WHERE t.DRecNo = 0 ORDER BY t.Row;
    UPDATE Sal.Tbl_Store_DetailDocument d
       SET Row = t.Row, KindOfService = t.Kind, RecNo_Object = t.RNObject, RecNo_BarCode = t.RNBarCode,
           RecNo_Scruple = t.RNScruple, Qty = t.Qty, PriQty = t.PriQty, ForQty = t.ForQty, Rate = round(t.Rate, 0),
           APBelong = t.APBelong, DPBelong = t.DPBelong, SumDeductions = t.DAmountBelong, SumAdditions = t.AAmountBelong,
           RecNo_Valuta = t.RNValuta, Currency_Rate = t.CurRate, Currency_EqualRate = t.CurEqualRate, Des = t.Des,
           IsGift = t.IsGift, DRecNo_SalePrice = t.RefSalePrice, RecNo_Cellar = t.Cellar
      FROM pg_temp.Tmp_Store_Rows t
     WHERE d.Company = v_company AND d.Id = t.DRecNo AND t.DRecNo <> 0
       AND (d.Row, d.KindOfService, d.RecNo_Object, d.RecNo_BarCode, d.RecNo_Scruple, d.Qty, d.PriQty, d.ForQty,
            d.Rate, d.APBelong, d.DPBelong, d.SumDeductions, d.SumAdditions, d.RecNo_Valuta, d.Currency_Rate,
            d.Currency_EqualRate, d.Des, d.IsGift, d.DRecNo_SalePrice, d.RecNo_Cellar)
           IS DISTINCT FROM
           (t.Row, t.Kind, t.RNObject, t.RNBarCode, t.RNScruple, t.Qty, t.PriQty, t.ForQty, round(t.Rate, 0),
            t.APBelong, t.DPBelong, t.DAmountBelong, t.AAmountBelong, t.RNValuta, t.CurRate, t.CurEqualRate, t.Des,
            t.IsGift, t.RefSalePrice, t.Cellar);
    UPDATE Sal.Tbl_TempExportation b SET DRecNo = t.NewId, DIndexStatus = 1, SaveRecord = 1
      FROM pg_temp.Tmp_Store_Rows t WHERE t.NewId IS NOT NULL AND b.AutoNumber = t.AutoNumber;
    -- The factor rows as valued; a stored row keeps its lock.
    INSERT INTO Sal.Tbl_Store_DetailBelong AS b (Company, Id_Head, Id_Detail, RecNoBelong, Amount, AmountBelong,
           IsChange, IsLock)
    SELECT v_company, v_id, coalesce(t.NewId, t.DRecNo), f.RefBelong, f.Amount, f.AmountBelong, f.IsChange, 0
      FROM pg_temp.Tmp_Store_Rows t JOIN pg_temp.Tmp_Store_Factors f ON f.AutoNumber = t.AutoNumber
    ON CONFLICT (Company, Id_Detail, RecNoBelong) DO UPDATE
       SET Amount = EXCLUDED.Amount, AmountBelong = EXCLUDED.AmountBelong, IsChange = EXCLUDED.IsChange
     WHERE (b.Amount, b.AmountBelong, b.IsChange) IS DISTINCT FROM (EXCLUDED.Amount, EXCLUDED.AmountBelong, EXCLUDED.IsChange);
    UPDATE Sal.Tbl_Store_TempDetailBelong f SET Id_Detail = coalesce(t.NewId, t.DRecNo)
      FROM pg_temp.Tmp_Store_Rows t
     WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid() AND f.Id_Temp = t.AutoNumber
       AND f.Id_Detail IS DISTINCT FROM coalesce(t.NewId, t.DRecNo);

    -- Totals: the rows' amounts and the factor rows by their kind.
    SELECT coalesce(sum(d.Qty * d.Rate), 0) INTO h.SumAmount FROM Sal.Tbl_Store_DetailDocument d
     WHERE d.Company = v_company AND d.Id_Tbl_Store_HeadDocument = v_id;
    SELECT coalesce(sum(b.AmountBelong) FILTER (WHERE g.IndexBelongType = 2), 0),
           coalesce(sum(b.AmountBelong) FILTER (WHERE g.IndexBelongType = 1), 0)
      INTO h.SumDeduct, h.SumAdd
      FROM Sal.Tbl_Store_DetailBelong b JOIN Sal.Tbl_DefineBelong g ON g.Company = b.Company AND g.RecNo = b.RecNoBelong
     WHERE b.Company = v_company AND b.Id_Head = v_id;

    -- The numbers last, under their locks.
    h.DocumentNo := v_old.DocumentNo;
    h.DayNo := v_old.DayNo;
    IF v_new THEN
        PERFORM Main.SP_LockNumberSeries(v_company, 'Sal.Tbl_Store_HeadDocument.DocumentNo', h.RecNo_FiscalYear::text);
        SELECT coalesce(max(d.DocumentNo), 0) + 1 INTO h.DocumentNo FROM Sal.Tbl_Store_HeadDocument d
         WHERE d.Company = v_company AND d.RecNo_FiscalYear = h.RecNo_FiscalYear;
    END IF;
    IF v_new OR h.DocumentDate IS DISTINCT FROM v_old.DocumentDate THEN
        PERFORM Main.SP_LockNumberSeries(v_company, 'Sal.Tbl_Store_HeadDocument.DayNo',
                                         h.RecNo_FiscalYear || '|' || h.DocumentDate);
        SELECT coalesce(max(d.DayNo), 0) + 1 INTO h.DayNo FROM Sal.Tbl_Store_HeadDocument d
         WHERE d.Company = v_company AND d.RecNo_FiscalYear = h.RecNo_FiscalYear AND d.DocumentDate = h.DocumentDate
           AND d.Id <> v_id;
    END IF;
    UPDATE Sal.Tbl_Store_HeadDocument d
       SET DocumentNo = h.DocumentNo, DayNo = h.DayNo, SumAmount = h.SumAmount, SumDeduct = h.SumDeduct,
           SumAdd = h.SumAdd, SumTot = h.SumAmount + h.SumAdd - h.SumDeduct
     WHERE d.Company = v_company AND d.Id = v_id;
    RETURN jsonb_build_object('Id', v_id, 'DocumentNo', h.DocumentNo, 'DayNo', h.DayNo, 'IndexStatus', h.IndexStatus);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_SaveDocument(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_SaveDocument(jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_SaveDocument IS
    'Saves a shop document from the session user''s row buffer in one call, the numbers last under the shared numbering locks. Called by the shop documents'' data layer (ShopDocumentsData::fSave).';
