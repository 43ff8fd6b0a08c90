-- The consignment return (kind 1085) of the goods a confirmed sale document's services consist of, from the
-- document's consignment warehouse. Each service row (KindOfService 2) of an item with a product tree (the
-- latest root of that service, dbo.Tbl_Por_NewProductTree) gives one row per goods component, at the
-- service's main quantity times the component's consumption in the tree, in the component's unit.
-- p_type_send 1 prepares that list in the session user's warehouse staging rows (Tbl_Clr_TempExportation,
-- RNDocument the sale document) for review and attributes, outside any transaction of the caller's; 2 issues
-- the note through the warehouse's own save (Sal.SP_IssueDeliveryNote) in the caller's transaction: its
-- quantities are the tree's again, whatever the staging rows were changed to, which give only each
-- component row's description, attribute text and place, and the attribute sets the user attached to them
-- (the user's scratch sets by the staging row's key, stored on the note's row by the warehouse save); the header then marks the document delivered and
-- the staging rows go. Every statement names the session's company; the sale header is locked first, so
-- two issues of one document queue and the second is refused.
-- Refusals (TS001): the process's confirmation right; a document not confirmed; its warehouse not a
-- consignment one; a return issued before (listed); a reserved document; kind 1085 not taking the sale kind
-- as its base; warehouse numbering by hand; no component to return; what the warehouse's save refuses.
-- The installation role names the company. Result: the messages (empty after preparing).
CREATE OR REPLACE FUNCTION Sal.SP_ServiceDocOutCellar(p_recno integer, p_type_send integer,
                                                      p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_text text;
    v_lines jsonb;
    v_messages text;
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    PERFORM 1 FROM Sal.Tbl_DefineProcess p WHERE p.Company = h.Company AND p.RecNo = h.RefProcess FOR SHARE;
    PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, 'confirm');
    IF p_type_send NOT IN (1, 2) THEN
        RAISE EXCEPTION 'invalid send type %', p_type_send USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF h.IndexStatus IS DISTINCT FROM 2 THEN
        PERFORM Sal.SP_RaiseDocumentError('سند در وضعیت "' || Sal.Fun_StatusName(h.IndexStatus)
                                          || '" می باشد؛ حواله فقط برای سند تایید شده صادر می شود.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                    WHERE c.Company = h.Company AND c.RecNo = h.RefCellar AND c.IsAmani = 1) THEN
        PERFORM Sal.SP_RaiseDocumentError(' برای حواله برگشت امانی انبار باید از نوع امانی انتخاب شود');
    END IF;
    v_text := Sal.Fun_DeliveryNotesText(h.Company, h.RecNo, ARRAY[1085], 'برگشت امانی :*');
    IF v_text IS NOT NULL THEN
        PERFORM Sal.SP_RaiseDocumentError(v_text);
    END IF;
    v_text := Sal.Fun_ReservedRefusal(h.Company, h.RecNo);
    IF v_text IS NOT NULL THEN
        PERFORM Sal.SP_RaiseDocumentError(v_text);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments s
                    WHERE s.Company = h.Company AND s.IndexKind = 1085
                      AND h.IndexDocument::text = ANY (string_to_array(replace(coalesce(s.IndexBase, ''), ' ', ''), ','))) THEN
        SELECT f.FormName INTO v_text FROM Sal.Tbl_DefineForm f WHERE f.Company = h.Company AND f.RecNo = h.RefForm;
        PERFORM Sal.SP_RaiseDocumentError(Clr.Fun_BaseNotTaken(h.Company, 1085, h.IndexDocument, v_text,
                                                               'صدور برگشت امانی کالا'));
    END IF;

    -- The components of the confirmed service rows, at the consumption the tree records.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Sal_ServiceParts (Row integer, ServiceRow integer, RNObject integer,
        RNScruple integer, Qty numeric, SerialObject text, RNProject integer, Des text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Sal_ServiceParts');
    TRUNCATE pg_temp.Tmp_Sal_ServiceParts;
    INSERT INTO pg_temp.Tmp_Sal_ServiceParts
    SELECT d.Row, d.DRecNo, p.RNObject, coalesce(p.RNScruple, o.RNScruple),
           round(coalesce(d.PriQty, 0) * p.ConSumption, 4), d.SerialObject, coalesce(d.DRefProject, h.RefProject),
           d.Des
      FROM Sal.Tbl_DetailDocument d
      CROSS JOIN LATERAL (SELECT max(r.id) AS id FROM dbo.Tbl_Por_NewProductTree r
                           WHERE r.Company = d.Company AND r.RNObject = d.RNObject AND r.KindOfService = 2
                             AND r.Parent = 0) root
      JOIN dbo.Tbl_Por_NewProductTree p ON p.Company = d.Company AND p.Parent = root.id AND p.KindOfService = 1
      JOIN Tbl_Clr_DefineObject o ON o.Company = p.Company AND o.RecNo = p.RNObject
     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.KindOfService = 2 AND d.DIndexStatus = 2
       AND round(coalesce(d.PriQty, 0) * p.ConSumption, 4) > 0;
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_ServiceParts) THEN
        PERFORM Sal.SP_RaiseDocumentError('حواله تحویل فروش صادر نشد!');
    END IF;

    IF p_type_send = 1 THEN
        DELETE FROM Tbl_Clr_TempExportation t WHERE t.Company = h.Company AND t.UserID = v_actor.UserID;
        INSERT INTO Tbl_Clr_TempExportation (Company, UserID, DRecNo, Row, RecNoAdvert, IndexAdvert, AdvertNo,
                                             RNObject, CodeObject, NameObject, KindOfService, RNScruple,
                                             NameScruple, Value, PriValue, ForValue, SerialObject, RNPhysical,
                                             DRNCellar, RNProject, Des, RNDocument)
        SELECT h.Company, v_actor.UserID, 0, s.Row, s.ServiceRow, h.IndexDocument, h.DocumentNo, s.RNObject,
               o.CodeObject, o.NameObject, 1, s.RNScruple, u.NameScruple, s.Qty::text, s.Qty, 0, s.SerialObject,
               Sal.Fun_DeliveryPlace(h.Company, h.RefCellar, s.RNObject), h.RefCellar, s.RNProject, s.Des, h.RecNo
          FROM pg_temp.Tmp_Sal_ServiceParts s
          JOIN Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = s.RNObject
          LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = h.Company AND u.RecNo = s.RNScruple
         ORDER BY s.Row, s.RNObject;
        RETURN '';
    END IF;

    IF EXISTS (SELECT 1 FROM Tbl_Main_FiscalYearNumber n
                 JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
                WHERE n.Company = h.Company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = 1085
                  AND coalesce(n.Automatic, 1) <> 1) THEN
        PERFORM Sal.SP_RaiseDocumentError('شماره گذاری انبار باید اتومات باشد');
    END IF;
    SELECT jsonb_agg(jsonb_build_object(
               'AutoNumber', t.AutoNumber, 'RecNoAdvert', s.ServiceRow, 'IndexAdvert', h.IndexDocument, 'AdvertNo', h.DocumentNo,
               'RNObject', s.RNObject, 'KindOfService', 1, 'RNScruple', s.RNScruple, 'Value', s.Qty::text,
               'RNFormal', x.Header -> 'RNFormal', 'RNCostCenter', x.Header -> 'RNCostCenter',
               'RNProject', s.RNProject, 'Des', coalesce(t.Des, s.Des), 'SerialObject', coalesce(t.SerialObject, s.SerialObject),
               'RNPhysical', coalesce(t.RNPhysical, Sal.Fun_DeliveryPlace(h.Company, h.RefCellar, s.RNObject)),
               'DRNGroupFormal', h.RNGroupFormal, 'DRNGroupCostFormal', h.RNGroupCostFormal,
               'DRNGroupProjectFormal', h.RNGroupProjectFormal) ORDER BY s.Row, s.RNObject)
      INTO v_lines
      FROM pg_temp.Tmp_Sal_ServiceParts s
      CROSS JOIN (SELECT Sal.Fun_DeliveryHeader(h.Company, h.RecNo, 1085, h.RefCellar, 0) AS Header) x
      LEFT JOIN LATERAL (SELECT t.AutoNumber, t.Des, t.SerialObject, t.RNPhysical FROM Tbl_Clr_TempExportation t
                          WHERE t.Company = h.Company AND t.UserID = v_actor.UserID AND t.RNDocument = h.RecNo
                            AND t.RecNoAdvert = s.ServiceRow AND t.RNObject = s.RNObject
                          ORDER BY t.AutoNumber LIMIT 1) t ON true;
    v_messages := Sal.SP_IssueDeliveryNote(Sal.Fun_DeliveryHeader(h.Company, h.RecNo, 1085, h.RefCellar, 0), v_lines);
    UPDATE Sal.Tbl_HeadDocument d SET IndexSell = 3, IndexDeliveryStatus = 2
     WHERE d.Company = h.Company AND d.RecNo = h.RecNo;
    DELETE FROM Tbl_Clr_TempExportation t WHERE t.Company = h.Company AND t.UserID = v_actor.UserID;
    RETURN v_messages;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ServiceDocOutCellar(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ServiceDocOutCellar(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ServiceDocOutCellar IS
    'Prepares or issues the consignment return of the goods components of a confirmed sale document''s services, at the tree''s consumption, through the warehouse save. Called by SaleDeliveryData::fPrepareServiceReturn and fIssueServiceReturn.';
