-- Saves a goods request being entered (new, or a stored temporary one), header and rows, in the caller's
-- transaction; any refusal leaves nothing written.
--
-- p_header: RecNo (0 for a new request), IndexState (the state the caller loaded), DocumentNo (0 or missing
--   for the next number when numbering is not automatic), FiscalYear, RqstDate, IndexBase (the request kind
--   0..7), RNCellar (the requester), RNFormal (the consumer, kept only for kinds 4 and 5), RNCostCenter,
--   RNProject (kept only when the kind's settings use activities), FullDes, RefIndexBase (kind 3: the
--   confirmed sale document the request serves, locked and marked requested here, once per sale document;
--   one of a sale process the user may not view is not offered), RefTreaty (0 or missing for none: an active
--   purchase contract of the company whose goods alone the rows may ask for, each item within what the
--   contract holds less what the other documents under it confirmed).
-- p_lines: the rows in order, each with DRecNo (0 for a new row), RNBarCode, RNObject, RNScruple (the item's
--   main or second unit), ValueTotal (the requested quantity) and Des; stored rows not sent are deleted.
-- Rights: 1231 for a new request, 1232 for a stored one and, for another issuer's, the group right to edit
-- that issuer's documents. Only a temporary request is saved here; confirmation has its own function.
-- Refusals of a row raise SQLSTATE TL001 with the row's position (from 1) as DETAIL.
-- Result: the request's RecNo.
DROP FUNCTION IF EXISTS Clr.SP_SaveRqstObject(jsonb, jsonb);
CREATE FUNCTION Clr.SP_SaveRqstObject(p_header jsonb, p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company integer := v_actor.Company;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean := v_recno <= 0;
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_year record;
    v_numbering record;
    v_project boolean;
    v_sale integer;
    v_treaty integer;
    v_bad record;
    v_count integer;
    v_key integer;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 1231 ELSE 1232 END);
    IF NOT v_new THEN
        v_old := Clr.Fun_RqstLockedHeader(v_company, v_recno, nullif(v_h ->> 'indexstate', '')::integer);
        IF v_old.IndexState <> 1 THEN
            RAISE EXCEPTION 'سند در وضعیت تایید می باشد' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, v_old.IssuantID, 'Edit') THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;

    h := jsonb_populate_record(NULL::Tbl_Clr_HeadDocument, v_h);
    IF h.IndexBase IS NULL OR h.IndexBase NOT BETWEEN 0 AND 7 THEN
        RAISE EXCEPTION 'نوع درخواست نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.RqstDate), false) THEN
        RAISE EXCEPTION 'تاریخ درخواست نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = h.FiscalYear;
    IF NOT FOUND OR h.RqstDate < v_year.StartFiscalYear OR h.RqstDate > v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT v_new AND v_old.FiscalYear <> h.FiscalYear THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                    WHERE f.Company = v_company AND f.RecNo = h.RNCellar AND f.Active = 1
                      AND f.StateFormal = ANY (Clr.Fun_RqstFormalKinds(h.IndexBase, false))) THEN
        RAISE EXCEPTION 'لطفا درخواسـت کـننده را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF h.IndexBase IN (4, 5) THEN
        IF NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                        WHERE f.Company = v_company AND f.RecNo = h.RNFormal AND f.Active = 1
                          AND f.StateFormal = ANY (Clr.Fun_RqstFormalKinds(h.IndexBase, true))) THEN
            RAISE EXCEPTION 'لطفا مصــرف کـــنـنـده را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        h.RNFormal := NULL;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter c
                    WHERE c.Company = v_company AND c.RecNo = h.RNCostCenter AND c.Active = 1) THEN
        RAISE EXCEPTION 'لطفا مرکز مسئولیت را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    v_project := coalesce((SELECT s.Project FROM Tbl_Clr_SetupDocuments s
                            WHERE s.Company = v_company AND s.IndexKind = 1163), 0) = 1;
    IF NOT v_project THEN
        h.RNProject := NULL;
    ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineProject p
                       WHERE p.Company = v_company AND p.RecNo = h.RNProject AND p.Active = 1) THEN
        RAISE EXCEPTION 'لطفا فعالیت را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;

    -- A sale request names its sale document, which is requested once.
    v_sale := CASE WHEN h.IndexBase = 3 THEN nullif(nullif(v_h ->> 'refindexbase', '')::integer, 0) END;
    IF v_sale IS NOT NULL AND v_sale IS DISTINCT FROM v_old.RefIndexBase THEN
        PERFORM 1 FROM Sal.Tbl_HeadDocument s WHERE s.Company = v_company AND s.RecNo = v_sale FOR UPDATE;
        IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument s
                        WHERE s.Company = v_company AND s.RecNo = v_sale AND s.IndexStatus = 2
                          AND NOT coalesce(s.RefProcess = ANY (Clr.Fun_HiddenSaleProcesses()), false)) THEN
            RAISE EXCEPTION 'سند فروش تایید شده ای انتخاب نشده است' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument s
                    WHERE s.Company = v_company AND s.RecNo = v_sale AND coalesce(s.ReqstedObject, 0) = 1)
           OR EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                       WHERE d.Company = v_company AND d.IndexDocument = 1163 AND d.RefIndexBase = v_sale
                         AND d.RecNo <> v_recno) THEN
            RAISE EXCEPTION 'از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    v_treaty := nullif(nullif(v_h ->> 'reftreaty', '')::integer, 0);
    IF v_treaty IS NOT NULL THEN
        -- Locked, so that requests saved at once under one contract take turns.
        PERFORM 1 FROM Tbl_Buy_DefineTreaty t
         WHERE t.Company = v_company AND t.RecNo = v_treaty AND t.IsActive = 1
           AND EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty d WHERE d.Company = t.Company AND d.RefTreaty = t.RecNo)
           FOR NO KEY UPDATE OF t;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'قرارداد انتخاب شده وجود ندارد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- The rows, with the item's units.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_RqstLines (Line integer, DRecNo integer, RNBarCode integer,
        RNObject integer, RNScruple integer, ValueTotal numeric, Des varchar(200)) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_RqstLines');
    TRUNCATE pg_temp.Tmp_Clr_RqstLines;
    INSERT INTO pg_temp.Tmp_Clr_RqstLines
    SELECT l.n, coalesce(nullif(l.e ->> 'drecno', '')::integer, 0), nullif(nullif(l.e ->> 'rnbarcode', '')::integer, 0),
           nullif(l.e ->> 'rnobject', '')::integer, nullif(l.e ->> 'rnscruple', '')::integer,
           coalesce(nullif(replace(l.e ->> 'valuetotal', ',', ''), '')::numeric, 0), l.e ->> 'des'
      FROM jsonb_array_elements(coalesce(p_lines, '[]')) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL (SELECT x.n::integer AS n,
                                (SELECT jsonb_object_agg(lower(k.key), k.value) FROM jsonb_each(x.v) k) AS e) l;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_RqstLines;
    IF v_count = 0 THEN
        RAISE EXCEPTION 'خطایی در هم زمانی ذخیره داده بوجود آمده است' USING ERRCODE = 'check_violation';
    END IF;
    SELECT q.Line, q.Message INTO v_bad
      FROM (SELECT l.Line,
                   CASE WHEN o.RecNo IS NULL THEN 'کد کالا را وارد کنید'
                        WHEN l.RNScruple IS NULL OR l.RNScruple NOT IN (o.RNScruple, coalesce(nullif(o.RNSecScruple, 0), o.RNScruple))
                             THEN 'واحد سنجش را وارد کنید'
                        WHEN l.ValueTotal <= 0 THEN 'مقدار کالا را وارد کنید'
                        WHEN l.RNBarCode IS NOT NULL AND NOT EXISTS (
                                 SELECT 1 FROM Tbl_Clr_ObjectBarCode b
                                  WHERE b.Company = v_company AND b.RecNo = l.RNBarCode AND b.RNObject = l.RNObject)
                             THEN 'بارکد ردیف از آن کالای ردیف نیست'
                        WHEN l.DRecNo > 0 AND (v_new OR NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                                                      WHERE d.Company = v_company AND d.DRecNo = l.DRecNo
                                                                        AND d.RefRecNo = v_recno))
                             THEN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' END AS Message
              FROM pg_temp.Tmp_Clr_RqstLines l
              LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = l.RNObject) q
     WHERE q.Message IS NOT NULL ORDER BY q.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text;
    END IF;
    -- Under a contract: its goods only, and per item the rows' quantity in the main unit with what the other
    -- documents under the contract confirmed within the contract's quantity.
    IF v_treaty IS NOT NULL THEN
        SELECT q.Line, q.Message INTO v_bad
          FROM (SELECT min(l.Line) AS Line,
                       CASE WHEN c.RefObject IS NULL THEN 'کالای انتخاب شده در قرارداد وجود ندارد.'
                            WHEN sum(m.PriValue) + coalesce((SELECT sum(d.PriValue)
                                                               FROM Tbl_Clr_HeadDocument h2
                                                               JOIN Tbl_Clr_DetailDocument d
                                                                 ON d.Company = h2.Company AND d.RefRecNo = h2.RecNo
                                                              WHERE h2.Company = v_company AND h2.RefTreaty = v_treaty
                                                                AND h2.RecNo <> v_recno AND d.RNObject = l.RNObject), 0)
                                 > c.PriQty
                                 THEN 'مقدار کالای ' || o.NameObject || ' بیشتر از مقدار قرارداد است' END AS Message
                  FROM pg_temp.Tmp_Clr_RqstLines l
                  JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = l.RNObject
                 CROSS JOIN LATERAL dbo.Fun_Clr_ConvertQuantity(l.ValueTotal, l.RNScruple = o.RNScruple,
                                                                coalesce(o.Each, 0), coalesce(o.Equal, 0),
                                                                coalesce(o.RNSecScruple, 0) <> 0) m
                  LEFT JOIN View_Buy_ObjectTreaty c ON c.Company = v_company AND c.RefTreaty = v_treaty
                                                   AND c.KindOfService = 1 AND c.RefObject = l.RNObject
                 GROUP BY l.RNObject, o.NameObject, c.RefObject, c.PriQty) q
         WHERE q.Message IS NOT NULL ORDER BY q.Line LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text;
        END IF;
    END IF;
    IF NOT v_new AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                              JOIN Tbl_Clr_DetailDocument s ON s.Company = d.Company AND s.RecNoAdvert = d.DRecNo
                                                           AND s.IndexAdvert = 1163
                             WHERE d.Company = v_company AND d.RefRecNo = v_recno
                               AND d.DRecNo NOT IN (SELECT l.DRecNo FROM pg_temp.Tmp_Clr_RqstLines l)) THEN
        RAISE EXCEPTION 'از رکورد فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;

    -- The number, under its series' lock every writer of these numbers takes, held to the commit; with the
    -- numbering's "Request" set, numbers run separately per requester (Clr.Fun_NumberSeries).
    SELECT n.Automatic, n.StartNumber, n.EndNumber, n.Request = 1 AS ByRequester INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = v_company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = 1163
     LIMIT 1;
    PERFORM Main.SP_LockNumberSeries(v_company, 'Tbl_Clr_HeadDocument.DocumentNo',
                                     Clr.Fun_NumberSeries(v_company, h.FiscalYear, 1163, h.RNCellar));
    IF coalesce(v_numbering.Automatic, 1) = 1 THEN
        IF v_new THEN
            SELECT greatest(coalesce(max(d.DocumentNo), 0) + 1, coalesce(v_numbering.StartNumber, 1)) INTO h.DocumentNo
              FROM Tbl_Clr_HeadDocument d
             WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = 1163
               AND (NOT coalesce(v_numbering.ByRequester, false) OR d.RNCellar = h.RNCellar);
        ELSE
            h.DocumentNo := v_old.DocumentNo;
        END IF;
    ELSIF coalesce(h.DocumentNo, 0) = 0 THEN
        RAISE EXCEPTION 'لطفا شماره درخواست را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                   WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = 1163
                     AND d.DocumentNo = h.DocumentNo AND d.RecNo <> v_recno
                     AND (NOT coalesce(v_numbering.ByRequester, false) OR d.RNCellar = h.RNCellar)) THEN
        RAISE EXCEPTION 'شماره درخواست تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_numbering.StartNumber IS NOT NULL
       AND (h.DocumentNo < v_numbering.StartNumber OR h.DocumentNo > v_numbering.EndNumber) THEN
        RAISE EXCEPTION 'شماره رسید در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- The day sequence of the (empty) confirmation date, taken for a new request only, after the keys
    -- (dbo.SP_Clr_SaveDocument).
    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_HeadDocument');
        h.DayNo := Clr.Fun_NextDayNo(v_company, h.FiscalYear, '', h.RecNo);
        h.IssuantID := v_actor.UserID;
    ELSE
        h.RecNo := v_recno;
        h.DayNo := v_old.DayNo;
        h.IssuantID := v_old.IssuantID;
    END IF;

    h.Company := v_company;
    h.IndexDocument := 1163;
    h.DocumentDate := '';
    h.SeconderID := 0;
    h.IndexState := 1;
    h.System := 0;
    h.ModifyUser := session_user::text;
    h.ModifyDate := to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS');
    IF v_new THEN
        INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate, DayNo,
                                          RqstDate, IndexBase, RNCellar, RNFormal, RNCostCenter, RNProject,
                                          IssuantID, SeconderID, IndexState, FullDes, System, ModifyUser, ModifyDate)
        VALUES (h.Company, h.RecNo, h.FiscalYear, 1163, h.DocumentNo, '', h.DayNo, h.RqstDate, h.IndexBase,
                h.RNCellar, h.RNFormal, h.RNCostCenter, h.RNProject, h.IssuantID, 0, 1, h.FullDes, 0, h.ModifyUser,
                h.ModifyDate);
    ELSE
        UPDATE Tbl_Clr_HeadDocument d SET DocumentNo = h.DocumentNo, RqstDate = h.RqstDate, IndexBase = h.IndexBase,
               RNCellar = h.RNCellar, RNFormal = h.RNFormal, RNCostCenter = h.RNCostCenter, RNProject = h.RNProject,
               FullDes = h.FullDes, ModifyUser = h.ModifyUser, ModifyDate = h.ModifyDate
         WHERE d.Company = v_company AND d.RecNo = h.RecNo;
        DELETE FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
           AND d.DRecNo NOT IN (SELECT l.DRecNo FROM pg_temp.Tmp_Clr_RqstLines l);
        UPDATE Tbl_Clr_DetailDocument d SET Row = l.Line, RNBarCode = l.RNBarCode, RNObject = l.RNObject,
               RNScruple = l.RNScruple, ValueTotal = l.ValueTotal, Des = l.Des, RNDFormal = h.RNFormal,
               RNDCostCenter = h.RNCostCenter, RNDProject = h.RNProject, DRNCellar = h.RNCellar,
               DFiscalYear = h.FiscalYear
          FROM pg_temp.Tmp_Clr_RqstLines l
         WHERE d.Company = v_company AND d.DRecNo = l.DRecNo AND l.DRecNo > 0;
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_RqstLines l WHERE l.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_DetailDocument', v_count);
        INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNBarCode, RNObject, RNScruple, ValueTotal,
                                            Value, PriValue, ForValue, IndexReceipt, Des, RNDFormal, RNDCostCenter,
                                            RNDProject, DIndexState, DDocumentDate, DDayNo, DFiscalYear,
                                            DIndexDocument, DRNCellar)
        SELECT v_company, v_key + (row_number() OVER (ORDER BY l.Line))::integer - 1, h.RecNo, l.Line, l.RNBarCode,
               l.RNObject, l.RNScruple, l.ValueTotal, 0, 0, 0, 0, l.Des, h.RNFormal, h.RNCostCenter, h.RNProject, 1,
               '', h.DayNo, h.FiscalYear, 1163, h.RNCellar
          FROM pg_temp.Tmp_Clr_RqstLines l WHERE l.DRecNo = 0;
    END IF;
    UPDATE Tbl_Clr_HeadDocument d SET RefIndexBase = v_sale, RefTreaty = v_treaty
     WHERE d.Company = v_company AND d.RecNo = h.RecNo
       AND (d.RefIndexBase IS DISTINCT FROM v_sale OR d.RefTreaty IS DISTINCT FROM v_treaty);
    IF v_sale IS NOT NULL THEN
        UPDATE Sal.Tbl_HeadDocument s SET ReqstedObject = 1
         WHERE s.Company = v_company AND s.RecNo = v_sale AND coalesce(s.ReqstedObject, 0) <> 1;
    END IF;
    RETURN h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveRqstObject(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveRqstObject(jsonb, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SaveRqstObject IS
    'Saves a temporary goods request, header and rows, with its checks and number; returns its RecNo. Called by the goods request window (RqstObjectData::fSave).';
