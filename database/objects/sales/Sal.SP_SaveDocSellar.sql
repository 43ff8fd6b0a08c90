-- Issues the warehouse delivery notes of a confirmed sale document in the caller's transaction: one note per
-- warehouse that its confirmed goods rows name (the row's warehouse, else the header's), of the rows no
-- warehouse row delivers yet, kind 1124 (1044 in a process of another type), each written by the
-- warehouse's own save (Sal.SP_IssueDeliveryNote) with the session user's rights there; the header then
-- marks the document delivered (IndexSell 3, IndexDeliveryStatus 2). Every statement names the session's
-- company. The sale header is locked first, so two deliveries of one document queue and the second finds
-- the first's notes; each row is held to what is open of it by the save's base check under the sale row's
-- lock (Clr.SP_CheckBaseTakes), and two documents taking the last unit queue on the stock row, the second
-- refused: stock never goes below zero. Any refusal leaves nothing written.
-- Refusals (TS001, Sal.SP_RaiseDocumentError): the process's confirmation right; a document not confirmed;
-- nothing left to deliver (the notes issued before listed); a document holding reserved stock (Sal.Fun_ReservedRefusal); a kind that does not take
-- the sale kind as its base; a row without warehouse; a note kind or a warehouse the user may not enter
-- documents of (naming what is lacking, with the warehouse menu rights that reach the note,
-- Clr.Fun_RightsLacking, and that the administrator gives it); a row with serials other than as many as
-- its quantity
-- (its serials and attribute set go to the note's row, checked there against the stock); a warehouse
-- numbered by hand without a number (message "MyDocumentNo", SQLSTATE TS002: the window asks for one and
-- calls again); what the warehouse's save refuses (year closed, stock count, opening document, pricing,
-- stock, number) as it refuses it.
-- p_document_no: the number typed for a warehouse numbered by hand (0 none); each further note takes the
-- next number. The installation role names the company. Result: the messages, one line per note.
CREATE OR REPLACE FUNCTION Sal.SP_SaveDocSellar(p_recno integer, p_document_no integer DEFAULT 0,
                                                p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_kind integer;
    v_text text;
    v_automatic boolean;
    v_number integer := nullif(p_document_no, 0);
    v_cellar integer;
    v_row integer;
    v_messages text := '';
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    -- The process row is held meanwhile: its steps cannot change under the delivery.
    SELECT CASE WHEN p.IndexTypeProcess = 1 THEN 1124 ELSE 1044 END INTO v_kind
      FROM Sal.Tbl_DefineProcess p WHERE p.Company = h.Company AND p.RecNo = h.RefProcess FOR SHARE;
    PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, 'confirm');
    IF h.IndexStatus IS DISTINCT FROM 2 THEN
        PERFORM Sal.SP_RaiseDocumentError('سند در وضعیت "' || Sal.Fun_StatusName(h.IndexStatus)
                                          || '" می باشد؛ حواله فقط برای سند تایید شده صادر می شود.');
    END IF;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Sal_DeliveryRows (DRecNo integer, Row integer, RNCellar integer)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Sal_DeliveryRows');
    TRUNCATE pg_temp.Tmp_Sal_DeliveryRows;
    -- The confirmed goods rows no warehouse row delivers yet.
    INSERT INTO pg_temp.Tmp_Sal_DeliveryRows
    SELECT d.DRecNo, d.Row, coalesce(d.RNCellar, h.RefCellar)
      FROM Sal.Tbl_DetailDocument d
     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.DIndexStatus = 2
       AND coalesce(d.KindOfService, 1) = 1 AND d.RNObject IS NOT NULL AND coalesce(d.PriQty, 0) > 0
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument w
                        WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo AND w.IndexAdvert = h.IndexDocument
                          AND w.RecNoAdvert > 0);
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_DeliveryRows) THEN
        PERFORM Sal.SP_RaiseDocumentError(coalesce(Sal.Fun_DeliveryNotesText(h.Company, h.RecNo, ARRAY[1124, 1044],
                                                                              'حواله :*'),
                                                   'حواله تحویل فروش صادر نشد!'));
    END IF;
    v_text := Sal.Fun_ReservedRefusal(h.Company, h.RecNo);
    IF v_text IS NOT NULL THEN
        PERFORM Sal.SP_RaiseDocumentError(v_text);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments s
                    WHERE s.Company = h.Company AND s.IndexKind = v_kind
                      AND h.IndexDocument::text = ANY (string_to_array(replace(coalesce(s.IndexBase, ''), ' ', ''), ','))) THEN
        SELECT f.FormName INTO v_text FROM Sal.Tbl_DefineForm f WHERE f.Company = h.Company AND f.RecNo = h.RefForm;
        -- A clerk who may not change the warehouse's document settings (right 1240) is told who does.
        PERFORM Sal.SP_RaiseDocumentError(Clr.Fun_BaseNotTaken(h.Company, v_kind, h.IndexDocument, v_text,
                                                               'صدور حواله کالا')
            || CASE WHEN v_actor.UserID <> 0 AND NOT Main.Fun_HasRight(1240)
                    THEN ' این تنظیم را مدیر سیستم انجام می دهد: از او بخواهید.' ELSE '' END);
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_DeliveryRows r WHERE r.RNCellar IS NULL) THEN
        SELECT f.FormName INTO v_text FROM Sal.Tbl_DefineForm f WHERE f.Company = h.Company AND f.RecNo = h.RefForm;
        PERFORM Sal.SP_RaiseDocumentError('انبار اسناد انبار مشحص نشده: انبار سربرگ یا ردیف سند را وارد کنید. '
            || 'اگر کادر انبار در پنجره نیست، در «فروش» → «فرآيند فروش» → «معرفي فرم فروش» → «تنظيمات» فرم "'
            || coalesce(v_text, '') || '"، «نوع موجودی» را علامت بزنید'
            || CASE WHEN v_actor.UserID <> 0 AND NOT Main.Fun_HasRight(3073)
                    THEN ' (این تنظیم را مدیر سیستم انجام می دهد).' ELSE '.' END);
    END IF;
    -- A sales clerk given the sales rights alone is told what he lacks and that the administrator gives it,
    -- before the warehouse's save refuses him the note's kind or the warehouse without naming either.
    IF v_actor.UserID <> 0 THEN
        SELECT r.InsertRight INTO v_row FROM Clr.Tbl_DocumentKindRights r WHERE r.IndexDocument = v_kind;
        IF coalesce(v_row, 0) > 0 AND NOT Main.Fun_HasRight(v_row) THEN
            PERFORM Sal.SP_RaiseDocumentError('حواله انبار این سند با دسترسی شما صادر نمی شود: اجازه ثبت سند انبار "'
                || CASE v_kind WHEN 1044 THEN 'برگشت از تحویل فروش' ELSE 'حواله تحویل فروش کالا' END
                || '" را ندارید. ' || Main.Fun_RightPlace(v_row)
                -- The note's window is reached through the warehouse menu's sale documents (1261).
                || coalesce(' برای باز کردن حواله در منوی انبار این دسترسی ها را هم ندارید: '
                            || nullif(Clr.Fun_RightsLacking(ARRAY[(SELECT r.ViewRight FROM Clr.Tbl_DocumentKindRights r
                                                                    WHERE r.IndexDocument = v_kind), 1261]), ''), '')
                || ' از مدیر سیستم بخواهید آن را به شما بدهد.');
        END IF;
        SELECT c.NameCellar INTO v_text
          FROM pg_temp.Tmp_Sal_DeliveryRows r
          JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = r.RNCellar
         WHERE NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') u WHERE u.RecNo = r.RNCellar)
         ORDER BY r.Row LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('برای انبار "' || coalesce(v_text, '') || '" اجازه ثبت سند ندارید؛ '
                || 'این اجازه در «انبار و حسابداري انبار» → «انبار» → «انبار» با «حقوق دسترسي» انبار داده می شود: '
                || 'از مدیر سیستم بخواهید آن را به شما بدهد.');
        END IF;
    END IF;
    -- A warehouse numbered by hand takes the number the user types, as the warehouse's save reads it.
    SELECT coalesce(n.Automatic, 1) = 1 INTO v_automatic
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = h.Company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = v_kind
     LIMIT 1;
    IF NOT coalesce(v_automatic, true) AND v_number IS NULL THEN
        RAISE EXCEPTION 'MyDocumentNo' USING ERRCODE = 'TS002';
    END IF;
    IF coalesce(v_automatic, true) THEN
        v_number := NULL;
    END IF;

    -- A row's serials go with it: all of them, as many as its quantity. They become the user's scratch serials
    -- of the row (keys below zero, which no staging row has), which the warehouse save checks against the
    -- stock and keeps on the note's row.
    SELECT r.Row INTO v_row FROM pg_temp.Tmp_Sal_DeliveryRows r
      JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.DRecNo = r.DRecNo
      JOIN LATERAL (SELECT count(*) AS Serials FROM Tbl_Clr_SerialObject s
                     WHERE s.Company = d.Company AND s.TagSystem = 2 AND s.RefDRecNoSale = d.DRecNo) k ON true
     WHERE k.Serials > 0 AND k.Serials <> d.PriQty
     ORDER BY r.Row LIMIT 1;
    IF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('سریالهای فاکتور معتبر نیستند', v_row);
    END IF;
    DELETE FROM Tbl_Clr_TempSerialObject t
     WHERE t.Company = h.Company AND t.UserID = v_actor.UserID AND t.TagSystem = 1 AND t.RefDRecNo < 0;
    INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, RNObject, RefDRecNo, SerialFix, SerialCounter,
                                          UserID, Company, Selected)
    SELECT 1, s.RNSerialBarcode, s.RNObject, -r.DRecNo, s.SerialFix, s.SerialCounter, v_actor.UserID, h.Company, 1
      FROM pg_temp.Tmp_Sal_DeliveryRows r
      JOIN Tbl_Clr_SerialObject s ON s.Company = h.Company AND s.TagSystem = 2 AND s.RefDRecNoSale = r.DRecNo;

    FOR v_cellar IN SELECT DISTINCT r.RNCellar FROM pg_temp.Tmp_Sal_DeliveryRows r ORDER BY r.RNCellar LOOP
        -- Each row's attribute set goes with it the same way, as the user's scratch set of the row, which the
        -- warehouse save stores on the note's row (and clears after each note).
        PERFORM Clr.SP_SendSpecialToCellar(h.Company, r.DRecNo, -r.DRecNo, v_cellar)
           FROM pg_temp.Tmp_Sal_DeliveryRows r
          WHERE r.RNCellar = v_cellar
            AND EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial x
                         WHERE x.Company = h.Company AND x.TagSystem = 2 AND x.RefDRecNoSale = r.DRecNo);
        v_messages := v_messages || Sal.SP_IssueDeliveryNote(
            Sal.Fun_DeliveryHeader(h.Company, h.RecNo, v_kind, v_cellar, v_number),
            (SELECT jsonb_agg(jsonb_build_object(
                        'AutoNumber', -d.DRecNo, 'RecNoAdvert', d.DRecNo, 'IndexAdvert', h.IndexDocument,
                        'AdvertNo', h.DocumentNo,
                        'RNBarCode', d.RNBarCode, 'RNObject', d.RNObject, 'KindOfService', 1,
                        'RNScruple', d.RNScruple, 'Value', d.Qty::text,
                        'RNCostCenter', coalesce(rc.RefFormal, hc.RefFormal),
                        'RNProject', coalesce(d.DRefProject, h.RefProject), 'Des', d.Des,
                        'SerialObject', d.SerialObject,
                        'RNPhysical', Sal.Fun_DeliveryPlace(h.Company, v_cellar, d.RNObject),
                        'DRNGroupFormal', h.RNGroupFormal,
                        'DRNGroupCostFormal', coalesce(d.DRNGroupCostFormal, h.RNGroupCostFormal),
                        'DRNGroupProjectFormal', coalesce(d.DRNGroupProjectFormal, h.RNGroupProjectFormal))
                    || jsonb_build_object('RNFormal',
                                          Sal.Fun_DeliveryHeader(h.Company, h.RecNo, v_kind, v_cellar, 0) -> 'RNFormal')
                    ORDER BY r.Row, r.DRecNo)
               FROM pg_temp.Tmp_Sal_DeliveryRows r
               JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.DRecNo = r.DRecNo
               LEFT JOIN Sal.Tbl_DefineSaleCenter rc ON rc.Company = d.Company AND rc.RecNo = d.DRefSaleCenter
               LEFT JOIN Sal.Tbl_DefineSaleCenter hc ON hc.Company = h.Company AND hc.RecNo = h.RefSaleCenter
              WHERE r.RNCellar = v_cellar));
        v_number := v_number + 1;
    END LOOP;
    DELETE FROM Tbl_Clr_TempSerialObject t
     WHERE t.Company = h.Company AND t.UserID = v_actor.UserID AND t.TagSystem = 1 AND t.RefDRecNo < 0;
    UPDATE Sal.Tbl_HeadDocument d SET IndexSell = 3, IndexDeliveryStatus = 2
     WHERE d.Company = h.Company AND d.RecNo = h.RecNo;
    RETURN v_messages;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveDocSellar(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveDocSellar(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveDocSellar IS
    'Issues the warehouse delivery notes of a confirmed sale document through the warehouse save, in the caller''s transaction. Called by SaleDeliveryData::fDeliver.';
