-- Sends a registered shop document to sales (p_operation 1) or takes the sending back (2), in the caller's
-- transaction; the caller runs each call in a transaction of its own and commits it whatever ErrorCode says:
-- a refusal by ErrorCode writes nothing.
--
-- Sending makes a new sale document of the process's form (the shop document's form when it is one of the
-- process's, else the process's first) through the sale save, Sal.SP_SaveDocument, with the session user's
-- rights there: header from the shop header and the user's shop defaults (sale centre, method and site where
-- the shop header names none; the customer's first group where it names no group), rows from the shop rows, and the factors the shop rows carry chosen again, so
-- that the sale save values them by their own conditions. The shop document's AdvertNo then names it.
-- Taking back deletes that sale document through the sale delete (Sal.SP_DeleteDocument) and clears AdvertNo.
-- The shop header is locked first, so two sessions sending one document queue and the second finds it sent.
--
-- Rights: 3101 to send, 3103 to take back. Only a document below status 2 (not settled) is sent or taken back,
-- unless the company sends after settlement (Sal.Tbl_Store_Setting.AutoSendDocumentToSaleIndex 2): then a
-- settled one is too, since that is when its sending comes.
-- ErrorCode, sending: 1 the document's data are not complete for sending (a pending document, no customer or
-- rows, a process without a sale form, no sale centre, method or site in the header or the user's shop
-- defaults, or what the sale save refuses; the reason in AllMessages); 2 the user
-- has no shop defaults; 3 already sent. Taking back: 1 no sale document (a sale document deleted meanwhile
-- also frees the shop document); 2 the sale document is confirmed or past it. 0 otherwise.
-- DocumentNo: the sale document's number after sending, 0 after taking back; RecNo: the sale document.
CREATE OR REPLACE FUNCTION Sal.SP_Store_ExportDocumentToSalSystem(p_id integer, p_operation integer,
                                                                  p_company integer DEFAULT NULL)
RETURNS TABLE (ErrorCode integer, DocumentNo integer, RecNo integer, AllMessages text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_Store_HeadDocument%ROWTYPE;
    s Sal.Tbl_HeadDocument%ROWTYPE;
    v_defaults Sal.Tbl_Store_DefaultUserInfo%ROWTYPE;
    v_form integer;
    v_year varchar;
    v_header jsonb;
    v_lines jsonb;
    v_choices jsonb;
    v_saved jsonb;
    v_text text;
BEGIN
    IF p_operation IS NULL OR p_operation NOT IN (1, 2) THEN
        RAISE EXCEPTION 'unknown operation %', p_operation USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_actor.UserID <> 0 AND NOT Main.Fun_HasRight(CASE p_operation WHEN 1 THEN 3101 ELSE 3103 END) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO h FROM Sal.Tbl_Store_HeadDocument d WHERE d.Company = v_actor.Company AND d.Id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    IF h.IndexStatus >= 2
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_Store_Setting t
                        WHERE t.Company = h.Company AND t.AutoSendDocumentToSaleIndex = 2) THEN
        PERFORM Sal.SP_RaiseDocumentError('سند تسویه شده است؛ ارسال یا برگشت آن از سیستم فروش ممکن نیست.');
    END IF;

    IF p_operation = 2 THEN
        IF h.AdvertNo IS NULL THEN
            RETURN QUERY SELECT 1, 0, 0, ''::text;
            RETURN;
        END IF;
        SELECT * INTO s FROM Sal.Tbl_HeadDocument d WHERE d.Company = h.Company AND d.RecNo = h.AdvertNo FOR UPDATE;
        IF NOT FOUND THEN
            PERFORM Main.SP_SwitchRule('Sal.StoreAdvert', true);
            UPDATE Sal.Tbl_Store_HeadDocument d SET AdvertNo = NULL WHERE d.Company = h.Company AND d.Id = h.Id;
            PERFORM Main.SP_SwitchRule('Sal.StoreAdvert', false);
            RETURN QUERY SELECT 1, 0, 0, ''::text;
            RETURN;
        END IF;
        IF coalesce(s.IndexStatus, 0) >= 2 THEN
            RETURN QUERY SELECT 2, s.DocumentNo, s.RecNo, ''::text;
            RETURN;
        END IF;
        -- The sale document's own delete, with its rights and refusals: a refusal raises and undoes it all.
        PERFORM Main.SP_SwitchRule('Sal.StoreAdvert', true);
        UPDATE Sal.Tbl_Store_HeadDocument d SET AdvertNo = NULL WHERE d.Company = h.Company AND d.Id = h.Id;
        PERFORM Main.SP_SwitchRule('Sal.StoreAdvert', false);
        PERFORM Sal.SP_DeleteDocument(s.RecNo, s.IndexStatus, h.Company);
        RETURN QUERY SELECT 0, 0, s.RecNo, ''::text;
        RETURN;
    END IF;

    IF h.AdvertNo IS NOT NULL THEN
        RETURN QUERY SELECT 3, 0, 0, ''::text;
        RETURN;
    END IF;
    SELECT f.RecNo INTO v_form FROM Sal.Tbl_ProcessForm pf
      JOIN Sal.Tbl_DefineForm f ON f.Company = pf.Company AND f.RecNo = pf.RefForm
     WHERE pf.Company = h.Company AND pf.RefProcess = h.RecNo_Process
     ORDER BY (f.RecNo = h.RecNo_Form) DESC, pf.Priority NULLS LAST, pf.RecNo
     LIMIT 1;
    v_text := CASE WHEN h.IndexStatus < 1 THEN 'سند معلق است.'
                   WHEN h.RecNo_Customer IS NULL THEN 'مشتری سند مشخص نشده است.'
                   WHEN v_form IS NULL THEN 'فرایند فروش سند فرم فروشی ندارد.'
                   WHEN NOT EXISTS (SELECT 1 FROM Sal.Tbl_Store_DetailDocument r
                                     WHERE r.Company = h.Company AND r.Id_Tbl_Store_HeadDocument = h.Id)
                       THEN 'سند ردیفی ندارد.' END;
    IF v_text IS NOT NULL THEN
        RETURN QUERY SELECT 1, 0, 0, v_text;
        RETURN;
    END IF;
    SELECT * INTO v_defaults FROM Sal.Tbl_Store_DefaultUserInfo u WHERE u.Company = h.Company AND u.UserId = v_actor.UserID;
    IF NOT FOUND AND v_actor.UserID <> 0 THEN
        RETURN QUERY SELECT 2, 0, 0, ''::text;
        RETURN;
    END IF;
    -- The shop window names no sale method and may name no centre or site: the user's shop defaults give
    -- them, so a missing one is told as theirs, not as the sale header's.
    v_text := CASE WHEN coalesce(h.RecNo_SaleCenter, v_defaults.RecNo_SaleCenter) IS NULL THEN 'salecenter'
                   WHEN v_defaults.RecNo_SaleMethod IS NULL THEN 'salemethod'
                   WHEN coalesce(h.RecNo_DeliverySite, v_defaults.RecNo_DeliverySite) IS NULL THEN 'deliverysite'
              END;
    IF v_text IS NOT NULL THEN
        RETURN QUERY SELECT 1, 0, 0, Sal.Fun_HeaderChoiceMissing(h.Company, v_text, 'shop');
        RETURN;
    END IF;
    SELECT y.StartFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = h.Company AND y.RecNo = h.RecNo_FiscalYear;

    v_header := jsonb_build_object(
        'Company', h.Company, 'RecNo', 0, 'FiscalYear', v_year, 'DocumentDate', h.DocumentDate,
        'RefForm', v_form, 'RefProcess', h.RecNo_Process, 'RefCustomer', h.RecNo_Customer,
        'RefSeller', h.RecNo_Seller, 'RefCellar', h.RecNo_Cellar,
        'RefSaleCenter', coalesce(h.RecNo_SaleCenter, v_defaults.RecNo_SaleCenter),
        'RefSaleMethod', v_defaults.RecNo_SaleMethod,
        'RefDeliverySite', coalesce(h.RecNo_DeliverySite, v_defaults.RecNo_DeliverySite),
        'RefProject', h.RecNo_Project,
        'RefGroupCustomer', coalesce(h.RecNo_GroupCustomer,
                                     (SELECT g.RefGroup FROM Sal.Tbl_GroupCustomerDetail g
                                       WHERE g.Company = h.Company AND g.RefCustomer = h.RecNo_Customer
                                       ORDER BY g.RecNo LIMIT 1)),
        'RNPersona_Supplier', h.RNPersona_Supplier, 'RNCompany_Supplier', h.RNCompany_Supplier,
        'FullDes', h.FullDes,
        -- What the cashier answered on the shop's own save is not asked again.
        'Accept', jsonb_build_array('ZeroPrice', 'ZeroCurPrice', 'RepeatedItem'));
    SELECT jsonb_agg(jsonb_build_object(
               'Row', r.Row, 'DRefServiceName', r.KindOfService, 'RNObject', r.RecNo_Object,
               'RNBarCode', r.RecNo_BarCode, 'RNScruple', r.RecNo_Scruple, 'Qty', r.Qty, 'PriQty', r.PriQty,
               'ForQty', r.ForQty, 'Rate', r.Rate, 'RNValuta', r.RecNo_Valuta, 'CurRate', r.Currency_Rate,
               'CurEqualRate', r.Currency_EqualRate, 'RNCellar', coalesce(r.RecNo_Cellar, h.RecNo_Cellar),
               'Des', left(r.Des, 200), 'IsGift', r.IsGift)
           ORDER BY r.Row, r.Id) INTO v_lines
      FROM Sal.Tbl_Store_DetailDocument r WHERE r.Company = h.Company AND r.Id_Tbl_Store_HeadDocument = h.Id;
    SELECT coalesce(jsonb_agg(jsonb_build_object('Belong', b.RecNoBelong) ORDER BY b.RecNoBelong), '[]') INTO v_choices
      FROM (SELECT DISTINCT f.RecNoBelong FROM Sal.Tbl_Store_DetailBelong f
             WHERE f.Company = h.Company AND f.Id_Head = h.Id) b;

    BEGIN
        v_saved := Sal.SP_SaveDocument(v_header, v_lines, v_choices);
    EXCEPTION WHEN SQLSTATE 'TS001' THEN
        GET STACKED DIAGNOSTICS v_text = MESSAGE_TEXT;
        RETURN QUERY SELECT 1, 0, 0, v_text;
        RETURN;
    END;
    PERFORM Main.SP_SwitchRule('Sal.StoreAdvert', true);
    UPDATE Sal.Tbl_Store_HeadDocument d SET AdvertNo = (v_saved ->> 'recno')::integer
     WHERE d.Company = h.Company AND d.Id = h.Id;
    PERFORM Main.SP_SwitchRule('Sal.StoreAdvert', false);
    RETURN QUERY SELECT 0, (v_saved ->> 'documentno')::integer, (v_saved ->> 'recno')::integer, ''::text;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_ExportDocumentToSalSystem(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_ExportDocumentToSalSystem(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_ExportDocumentToSalSystem IS
    'Sends a shop document to sales as a sale document, or takes the sending back. Called by StoreSendData::fSend and fTakeBack.';
