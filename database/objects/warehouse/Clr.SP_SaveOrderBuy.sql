-- Saves a purchase request (1165) or order (1166) being issued, new or a stored temporary one, header and
-- lines, in the caller's transaction; any refusal leaves nothing written.
--
-- p_header: RecNo (0 for a new document), IndexDocument, Version (the one loaded), DocumentNo (0 or missing
--   for the next number), FiscalYear, DocumentDate, NeedDate, Title, RefCostCenter, RefProject, RefFormal
--   (the requester), FullDes, RefTreaty (a purchase request's contract, which bounds its quantities).
-- p_lines: the lines in the order shown, each with DRecNo (0 for a new line), RecNoAdvert (the goods request
--   row a purchase request line takes, the purchase request line an order line takes; empty for a line
--   typed in), RNBarCode, KindOfService (1 goods, 2 service; empty for goods), RNObject (the item, or the
--   service of Sal.Tbl_DefineService on a service line), RNScruple, RqstQty (in the line's unit), DRefCostCenter, DRefProject and
--   Des; stored lines not sent are deleted. A line taken from another keeps that row's item (and, on an
--   order, its cost centre and project); the quantities in both units are worked out here, and a purchase
--   request's goods line keeps its item's stock situation. A service line names an active service of the
--   company in the service's unit, has no barcode and no stock situation, and is counted in its one unit; a
--   goods request has no service rows, so only an order's service line takes (a request's service line).
-- Rights: 1341 new, 1342 edit (requests), 1350 and 1351 (orders); only a temporary document is saved here.
-- What the lines take is checked against the open quantity of their rows under those rows' locks
-- (Clr.SP_CheckBaseTakes). Refusals of a line raise SQLSTATE TL001 with its position (from 1) as DETAIL.
-- Result: the document's RecNo.
DROP FUNCTION IF EXISTS Clr.SP_SaveOrderBuy(jsonb, jsonb);
CREATE FUNCTION Clr.SP_SaveOrderBuy(p_header jsonb, p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company integer := v_actor.Company;
    v_kind integer := nullif(v_h ->> 'indexdocument', '')::integer;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean := v_recno <= 0;
    v_old Clr.Tbl_HeadOrderBuy%ROWTYPE;
    h Clr.Tbl_HeadOrderBuy%ROWTYPE;
    v_year record;
    v_numbering record;
    v_bad record;
    v_count integer;
    v_key integer;
BEGIN
    IF v_kind IS NULL OR v_kind NOT IN (1165, 1166) THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE WHEN v_kind = 1165 THEN CASE WHEN v_new THEN 1341 ELSE 1342 END
                                     ELSE CASE WHEN v_new THEN 1350 ELSE 1351 END END);
    IF NOT v_new THEN
        v_old := Clr.Fun_OrderBuyLockedHeader(v_company, v_recno, v_kind, coalesce(nullif(v_h ->> 'version', '')::integer, 0));
        IF v_old.IndexStatus <> 1 THEN
            RAISE EXCEPTION '%', CASE WHEN v_kind = 1165 THEN 'درخواست در وضعیت تایید می باشد.'
                                      ELSE 'سفارش در وضعیت تایید می باشد.' END USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    h := jsonb_populate_record(NULL::Clr.Tbl_HeadOrderBuy, v_h);
    h.RefCostCenter := nullif(h.RefCostCenter, 0);
    h.RefProject := nullif(h.RefProject, 0);
    h.RefFormal := nullif(h.RefFormal, 0);
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(btrim(h.NeedDate), '') <> '' AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.NeedDate), false) THEN
        RAISE EXCEPTION 'تاریخ نیاز نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = h.FiscalYear;
    IF NOT FOUND OR h.DocumentDate < v_year.StartFiscalYear OR h.DocumentDate > v_year.EndFiscalYear
       OR (NOT v_new AND v_old.FiscalYear <> h.FiscalYear) THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF h.RefCostCenter IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter c
                                                    WHERE c.Company = v_company AND c.RecNo = h.RefCostCenter
                                                      AND c.Active = 1)
       OR (v_kind = 1165 AND h.RefCostCenter IS NULL) THEN
        RAISE EXCEPTION 'لطفا مرکز مسئولیت را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF h.RefProject IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineProject p
                                                 WHERE p.Company = v_company AND p.RecNo = h.RefProject AND p.Active = 1)
       OR (v_kind = 1165 AND h.RefProject IS NULL) THEN
        RAISE EXCEPTION 'لطفا قرارداد / فعالیت را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF h.RefFormal IS NOT NULL AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                                                WHERE f.Company = v_company AND f.RecNo = h.RefFormal
                                                  AND f.Active = 1 AND f.StateFormal IN (2, 3)) THEN
        RAISE EXCEPTION 'لطفا درخواسـت کـننده را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;

    -- The lines: a taken line's item (and an order line's cost centre and project) from the row it takes.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_OrderBuyLines (Line integer, DRecNo integer, RecNoAdvert integer,
        AdvertNo integer, RNBarCode integer, KindOfService integer, RNObject integer, RNService integer, RNScruple integer, RqstQty numeric,
        PriRqstQty numeric, ForRqstQty numeric, DRefCostCenter integer, DRefProject integer, Des varchar(200))
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_OrderBuyLines');
    TRUNCATE pg_temp.Tmp_Clr_OrderBuyLines;
    INSERT INTO pg_temp.Tmp_Clr_OrderBuyLines (Line, DRecNo, RecNoAdvert, RNBarCode, KindOfService, RNObject,
                                               RNService, RNScruple, RqstQty, DRefCostCenter, DRefProject, Des)
    SELECT x.n, coalesce(nullif(e ->> 'drecno', '')::integer, 0), nullif(nullif(e ->> 'recnoadvert', '')::integer, 0),
           nullif(nullif(e ->> 'rnbarcode', '')::integer, 0), coalesce(nullif(e ->> 'kindofservice', '')::integer, 1),
           CASE WHEN coalesce(nullif(e ->> 'kindofservice', '')::integer, 1) = 1 THEN nullif(e ->> 'rnobject', '')::integer END,
           CASE WHEN nullif(e ->> 'kindofservice', '')::integer = 2 THEN nullif(e ->> 'rnobject', '')::integer END,
           nullif(e ->> 'rnscruple', '')::integer, coalesce(nullif(replace(e ->> 'rqstqty', ',', ''), '')::numeric, 0),
           nullif(nullif(e ->> 'drefcostcenter', '')::integer, 0), nullif(nullif(e ->> 'drefproject', '')::integer, 0),
           e ->> 'des'
      FROM jsonb_array_elements(coalesce(p_lines, '[]')) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS e FROM jsonb_each(x.v) k) l;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_OrderBuyLines;
    IF v_count = 0 THEN
        RAISE EXCEPTION 'کد  را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF v_kind = 1165 THEN
        UPDATE pg_temp.Tmp_Clr_OrderBuyLines l SET KindOfService = 1, RNObject = r.RNObject, RNService = NULL,
               AdvertNo = d.DocumentNo
          FROM Tbl_Clr_DetailDocument r JOIN Tbl_Clr_HeadDocument d ON d.Company = r.Company AND d.RecNo = r.RefRecNo
         WHERE r.Company = v_company AND r.DRecNo = l.RecNoAdvert AND r.DIndexDocument = 1163;
    ELSE
        UPDATE pg_temp.Tmp_Clr_OrderBuyLines l SET KindOfService = coalesce(r.KindOfService, 1), RNObject = r.RNObject,
               RNService = r.RNService, AdvertNo = d.DocumentNo,
               -- A service has one unit.
               RNScruple = CASE WHEN r.KindOfService = 2 THEN r.RNScruple ELSE l.RNScruple END, DRefCostCenter = r.DRefCostCenter, DRefProject = r.DRefProject
          FROM Clr.Tbl_DetailOrderBuy r JOIN Clr.Tbl_HeadOrderBuy d ON d.Company = r.Company AND d.RecNo = r.RefRecNo
         WHERE r.Company = v_company AND r.DRecNo = l.RecNoAdvert AND r.DIndexDocument = 1165;
    END IF;
    UPDATE pg_temp.Tmp_Clr_OrderBuyLines l
       SET DRefCostCenter = coalesce(l.DRefCostCenter, h.RefCostCenter), DRefProject = coalesce(l.DRefProject, h.RefProject)
     WHERE v_kind = 1165;
    UPDATE pg_temp.Tmp_Clr_OrderBuyLines l
       SET (PriRqstQty, ForRqstQty) = (SELECT round(q.PriValue, 3), round(q.ForValue, 3)
                                         FROM Tbl_Clr_DefineObject o
                                        CROSS JOIN LATERAL dbo.Fun_Clr_ConvertQuantity(l.RqstQty, l.RNScruple = o.RNScruple,
                                                                                     coalesce(o.Each, 0), coalesce(o.Equal, 0),
                                                                                     coalesce(o.RNSecScruple, 0) <> 0) q
                                        WHERE o.Company = v_company AND o.RecNo = l.RNObject)
     WHERE l.KindOfService = 1;
    UPDATE pg_temp.Tmp_Clr_OrderBuyLines l SET PriRqstQty = round(l.RqstQty, 3), ForRqstQty = 0
     WHERE l.KindOfService = 2;
    SELECT q.Line, q.Message INTO v_bad
      FROM (SELECT l.Line,
                   CASE WHEN l.KindOfService NOT IN (1, 2) THEN 'نوع خرید نامعتبر است.'
                        WHEN (l.KindOfService = 1 AND o.RecNo IS NULL) OR (l.KindOfService = 2 AND sv.RecNo IS NULL)
                             OR (l.RecNoAdvert IS NOT NULL AND l.AdvertNo IS NULL) THEN 'کد  را وارد کنید'
                        WHEN l.KindOfService = 1 AND (l.RNScruple IS NULL
                             OR l.RNScruple NOT IN (o.RNScruple, coalesce(nullif(o.RNSecScruple, 0), o.RNScruple)))
                             THEN 'واحد سنجش را وارد کنید'
                        WHEN l.KindOfService = 2 AND l.RNScruple IS DISTINCT FROM sv.RNScruple
                             AND (sv.RNScruple IS NOT NULL OR l.RNScruple IS NOT NULL
                                  AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineScruple u
                                                   WHERE u.Company = v_company AND u.RecNo = l.RNScruple))
                             THEN 'واحد سنجش را وارد کنید'
                        WHEN l.RqstQty <= 0 THEN 'مقدار درخواست را وارد کنید.'
                        WHEN l.KindOfService = 2 AND l.RNBarCode IS NOT NULL THEN 'بارکد ردیف از آن کالای ردیف نیست'
                        WHEN l.RNBarCode IS NOT NULL AND NOT EXISTS (
                                 SELECT 1 FROM Tbl_Clr_ObjectBarCode b
                                  WHERE b.Company = v_company AND b.RecNo = l.RNBarCode AND b.RNObject = l.RNObject)
                             THEN 'بارکد ردیف از آن کالای ردیف نیست'
                        WHEN l.DRefCostCenter IS NOT NULL AND NOT EXISTS (
                                 SELECT 1 FROM Tbl_Acc_DefineCostCenter c
                                  WHERE c.Company = v_company AND c.RecNo = l.DRefCostCenter) THEN 'مرکز هزينه نامعتبر مي باشد.'
                        WHEN l.DRefProject IS NOT NULL AND NOT EXISTS (
                                 SELECT 1 FROM Tbl_Acc_DefineProject p
                                  WHERE p.Company = v_company AND p.RecNo = l.DRefProject) THEN 'فعالیت نامعتبر مي باشد.'
                        WHEN l.DRecNo > 0 AND (v_new OR NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy d
                                                                      WHERE d.Company = v_company AND d.DRecNo = l.DRecNo
                                                                        AND d.RefRecNo = v_recno))
                             THEN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' END AS Message
              FROM pg_temp.Tmp_Clr_OrderBuyLines l
              LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = l.RNObject
              -- A service line's service: of the company and in use (a line stored before keeps one since put
              -- out of use).
              LEFT JOIN Sal.Tbl_DefineService sv ON l.KindOfService = 2 AND sv.Company = v_company
                                                AND sv.RecNo = l.RNService
                                                AND (sv.Active = 1 OR EXISTS (
                                                        SELECT 1 FROM Clr.Tbl_DetailOrderBuy d
                                                         WHERE d.Company = v_company AND d.DRecNo = l.DRecNo
                                                           AND l.DRecNo > 0 AND d.RNService = l.RNService))) q
     WHERE q.Message IS NOT NULL ORDER BY q.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text;
    END IF;

    -- What the lines take, against what is open of the rows they take, under those rows' locks.
    PERFORM Clr.SP_CheckBaseTakes(v_company, v_kind, v_recno, h.DocumentDate,
                                  (SELECT jsonb_agg(jsonb_build_object('Line', l.Line,
                                                                       'IndexAdvert', CASE v_kind WHEN 1165 THEN 1163 ELSE 1165 END,
                                                                       'RecNoAdvert', l.RecNoAdvert,
                                                                       'RNObject', coalesce(l.RNObject, l.RNService),
                                                                       'Pri', l.PriRqstQty, 'Sec', l.ForRqstQty))
                                     FROM pg_temp.Tmp_Clr_OrderBuyLines l WHERE l.RecNoAdvert IS NOT NULL));

    -- The number, under the lock every writer of these numbers takes, held to the commit. Requests and
    -- orders share the numbers of a company and fiscal year.
    SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = v_company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = v_kind
     LIMIT 1;
    PERFORM pg_advisory_xact_lock(v_company, hashtext(lower('Clr.Tbl_HeadOrderBuy.DocumentNo')));
    IF NOT v_new AND (coalesce(v_numbering.Automatic, 1) = 1 OR coalesce(h.DocumentNo, 0) = 0) THEN
        h.DocumentNo := v_old.DocumentNo;
    ELSIF coalesce(v_numbering.Automatic, 1) = 1 OR coalesce(h.DocumentNo, 0) = 0 THEN
        SELECT greatest(coalesce(max(d.DocumentNo), 0) + 1, coalesce(v_numbering.StartNumber, 1)) INTO h.DocumentNo
          FROM Clr.Tbl_HeadOrderBuy d WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear;
    ELSIF EXISTS (SELECT 1 FROM Clr.Tbl_HeadOrderBuy d
                   WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear AND d.DocumentNo = h.DocumentNo
                     AND d.RecNo <> v_recno) THEN
        RAISE EXCEPTION 'شماره سند تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_numbering.StartNumber IS NOT NULL
       AND (h.DocumentNo < v_numbering.StartNumber OR h.DocumentNo > v_numbering.EndNumber) THEN
        RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;

    h.Company := v_company;
    h.IndexDocument := v_kind;
    h.ConfDate := NULL;
    h.IndexStatus := 1;
    h.RefSeconder := 0;
    h.RefTreaty := CASE WHEN v_kind = 1165 THEN nullif(h.RefTreaty, 0) END;
    h.ModifyUser := session_user::text;
    h.ModifyDate := to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS');
    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'Clr', 'Tbl_HeadOrderBuy');
        h.RefIssuant := v_actor.UserID;
        h.Version := 1;
        INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate, NeedDate,
                                          ConfDate, Title, IndexStatus, RefCostCenter, RefProject, RefFormal, FullDes,
                                          RefIssuant, RefSeconder, Version, ModifyUser, ModifyDate, RefTreaty)
        VALUES (h.Company, h.RecNo, h.FiscalYear, v_kind, h.DocumentNo, h.DocumentDate, h.NeedDate, NULL, h.Title, 1,
                h.RefCostCenter, h.RefProject, h.RefFormal, h.FullDes, h.RefIssuant, 0, 1, h.ModifyUser, h.ModifyDate,
                h.RefTreaty);
    ELSE
        h.RecNo := v_recno;
        UPDATE Clr.Tbl_HeadOrderBuy d SET DocumentNo = h.DocumentNo, DocumentDate = h.DocumentDate, NeedDate = h.NeedDate,
               ConfDate = NULL, Title = h.Title, RefCostCenter = h.RefCostCenter, RefProject = h.RefProject,
               RefFormal = h.RefFormal, FullDes = h.FullDes, RefTreaty = h.RefTreaty, RefSeconder = 0,
               Version = d.Version + 1,
               ModifyUser = h.ModifyUser, ModifyDate = h.ModifyDate
         WHERE d.Company = v_company AND d.RecNo = v_recno;
        DELETE FROM Clr.Tbl_DetailOrderBuy d
         WHERE d.Company = v_company AND d.RefRecNo = v_recno
           AND d.DRecNo NOT IN (SELECT l.DRecNo FROM pg_temp.Tmp_Clr_OrderBuyLines l);
        UPDATE Clr.Tbl_DetailOrderBuy d SET Row = l.Line, RecNoAdvert = l.RecNoAdvert, AdvertNo = l.AdvertNo,
               RNBarCode = l.RNBarCode, KindOfService = l.KindOfService, RNObject = l.RNObject,
               RNService = l.RNService,
               RNScruple = l.RNScruple, RqstQty = l.RqstQty, PriRqstQty = l.PriRqstQty, ForRqstQty = l.ForRqstQty,
               DRefCostCenter = l.DRefCostCenter, DRefProject = l.DRefProject, Des = l.Des,
               StockQty = CASE WHEN d.RNObject IS DISTINCT FROM l.RNObject THEN s.StockQty ELSE d.StockQty END,
               ConfQty = CASE WHEN d.RNObject IS DISTINCT FROM l.RNObject THEN s.ConfQty ELSE d.ConfQty END,
               OrderQty = CASE WHEN d.RNObject IS DISTINCT FROM l.RNObject THEN s.OrderQty ELSE d.OrderQty END,
               FullRqstQty = CASE WHEN d.RNObject IS DISTINCT FROM l.RNObject THEN s.FullRqstQty ELSE d.FullRqstQty END,
               LowQty = CASE WHEN d.RNObject IS DISTINCT FROM l.RNObject THEN s.LowQty ELSE d.LowQty END
          FROM pg_temp.Tmp_Clr_OrderBuyLines l
          LEFT JOIN LATERAL (SELECT * FROM Clr.Fun_OrderBuyStock(l.RNObject, v_company)
                              WHERE v_kind = 1165 AND l.KindOfService = 1) s ON true
         WHERE d.Company = v_company AND d.DRecNo = l.DRecNo AND l.DRecNo > 0;
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_OrderBuyLines l WHERE l.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'Clr', 'Tbl_DetailOrderBuy', v_count);
        INSERT INTO Clr.Tbl_DetailOrderBuy (Company, DRecNo, RefRecNo, DIndexDocument, Row, RecNoAdvert, AdvertNo,
                                            RNBarCode, KindOfService, RNObject, RNService, RNScruple, StockQty, ConfQty, OrderQty,
                                            FullRqstQty, LowQty, RqstQty, PriRqstQty, ForRqstQty, Qty, PriQty, ForQty,
                                            DRefCostCenter, DRefProject, Des, DIndexStatus)
        SELECT v_company, v_key + (row_number() OVER (ORDER BY l.Line))::integer - 1, h.RecNo, v_kind, l.Line,
               l.RecNoAdvert, l.AdvertNo, l.RNBarCode, l.KindOfService, l.RNObject, l.RNService, l.RNScruple, s.StockQty, s.ConfQty, s.OrderQty,
               s.FullRqstQty, s.LowQty, l.RqstQty, l.PriRqstQty, l.ForRqstQty, NULL, 0, 0, l.DRefCostCenter,
               l.DRefProject, l.Des, 1
          FROM pg_temp.Tmp_Clr_OrderBuyLines l
          LEFT JOIN LATERAL (SELECT * FROM Clr.Fun_OrderBuyStock(l.RNObject, v_company)
                              WHERE v_kind = 1165 AND l.KindOfService = 1) s ON true
         WHERE l.DRecNo = 0;
    END IF;
    RETURN h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveOrderBuy(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveOrderBuy(jsonb, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SaveOrderBuy IS
    'Saves a temporary purchase request or order, header and lines, with its checks, number and the open quantities of the rows it takes; returns its RecNo. Called by the purchase request and order window (OrderBuyData::fSave).';
