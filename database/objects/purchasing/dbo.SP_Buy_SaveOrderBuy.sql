-- Saves a service purchase request (kind 1171), header and rows, in the caller's transaction, in one call;
-- any refusal leaves nothing written. Two modes:
-- - request (p_action null): a new request (right 2112) or a temporary one (right 2113; a request past
--   temporary is not edited) with its rows rewritten: stored rows not sent go (not one a service purchase
--   document took: its trigger holds it), sent rows keep their keys, new ones take keys from the key counter;
--   the header temporary, its issuer the user for a new one, no confirmer, no confirmation date; every row
--   temporary with no confirmed quantity. The number: the next of the company's fiscal year with automatic
--   numbering or none given, else the given one, not taken by another request of the year (8), within the
--   year's range (9), under the series' lock. The date inside the fiscal year (20); cost centre (3) and
--   activity (4) required, active ones when new or changed; a row without its own takes the header's; each
--   row an active service of the company with a requested quantity not below 0.
-- - confirmation (p_action 'confirm' right 2117, 'cancel' 2116, 'return' 2118, or 'rows' for the rows'
--   own states): a stored request only; the confirmation date (not before the request's date) and the user
--   as confirmer are written, and nothing else of the header or rows but states and confirmed quantities:
--   'confirm' every row 2 with the requested quantities confirmed, the header 2; 'cancel' every row 3 with
--   no confirmed quantity, the header 3; 'return' every row 1 likewise, the header 1; 'rows' each sent row's
--   state 2 with its confirmed quantity (at most the requested one) or 3, the header as it was; deciding
--   asks 2117 or 2116, and a row changed to 2 or given another confirmed quantity 2117, one changed to 3
--   2116. What service purchase documents consumed of a row stays (its trigger).
-- p_header: Tbl_Buy_HeadOrderBuy's columns by name (RecNo 0 for a new request, DocumentNo 0 for the next);
-- p_lines: the rows, the buffer's columns by name (RNObject the service, RqstQty and Qty as typed), in order;
-- null: the session user's buffer rows (Tbl_Clr_TempOrderBuy) in Row order.
-- p_version: in request mode, the version of the stored request ('buy.orderbuy', its rows included) its
-- window read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveOrderBuy(jsonb, jsonb, text);
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveOrderBuy(jsonb, jsonb, text, bigint);
CREATE FUNCTION dbo.SP_Buy_SaveOrderBuy(p_header jsonb, p_lines jsonb, p_action text DEFAULT NULL,
                                        p_version bigint DEFAULT NULL,
                                        OUT RecNo integer, OUT DocumentNo integer, OUT IndexStatus integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    h Tbl_Buy_HeadOrderBuy%ROWTYPE := jsonb_populate_record(NULL::Tbl_Buy_HeadOrderBuy, v_h);
    v_old Tbl_Buy_HeadOrderBuy%ROWTYPE;
    v_new boolean := coalesce(nullif(v_h ->> 'recno', '')::integer, 0) <= 0;
    v_lines jsonb;
    v_year record;
    v_numbering record;
    v_bad integer;
    v_count integer;
    v_key integer;
BEGIN
    IF p_action IS NOT NULL AND p_action NOT IN ('confirm', 'cancel', 'return', 'rows') THEN
        RAISE EXCEPTION 'p_action %', p_action USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_action IS NULL THEN
        PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 2112 ELSE 2113 END);
    ELSIF p_action = 'confirm' THEN
        PERFORM Clr.SP_RequireRight(2117);
    ELSIF p_action = 'cancel' THEN
        PERFORM Clr.SP_RequireRight(2116);
    ELSIF p_action = 'return' THEN
        PERFORM Clr.SP_RequireRight(2118);
    END IF;
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Buy_HeadOrderBuy d WHERE d.Company = v_company AND d.RecNo = h.RecNo FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
    ELSIF p_action IS NOT NULL THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    v_lines := CASE WHEN p_lines IS NULL OR jsonb_typeof(p_lines) = 'null'
                    THEN (SELECT coalesce(jsonb_agg(to_jsonb(t) ORDER BY t.Row, t.AutoNumber), '[]')
                            FROM Tbl_Clr_TempOrderBuy t WHERE t.Company = v_company AND t.UserID = v_user)
                    ELSE p_lines END;
    CREATE TEMP TABLE Tmp_Buy_RequestLines ON COMMIT DROP AS
    SELECT x.n::integer AS Line, coalesce(nullif(l ->> 'drecno', '')::integer, 0) AS DRecNo,
           nullif(l ->> 'rnobject', '')::integer AS RNService, nullif(nullif(l ->> 'rnscruple', '')::integer, 0) AS RNScruple,
           nullif(nullif(l ->> 'rnbarcode', '')::integer, 0) AS RNBarCode,
           replace(btrim(coalesce(l ->> 'rqstqty', '')), ',', '') AS RqstText,
           replace(btrim(coalesce(l ->> 'qty', '')), ',', '') AS QtyText,
           nullif(l ->> 'prirqstqty', '')::numeric AS PriRqstQty, nullif(l ->> 'forrqstqty', '')::numeric AS ForRqstQty,
           nullif(l ->> 'stockqty', '')::numeric AS StockQty, nullif(l ->> 'confqty', '')::numeric AS ConfQty,
           nullif(l ->> 'orderqty', '')::numeric AS OrderQty, nullif(l ->> 'fullrqstqty', '')::numeric AS FullRqstQty,
           nullif(l ->> 'lowqty', '')::numeric AS LowQty,
           nullif(nullif(l ->> 'drefcostcenter', '')::integer, 0) AS DRefCostCenter,
           nullif(nullif(l ->> 'drefproject', '')::integer, 0) AS DRefProject, l ->> 'des' AS Des,
           nullif(l ->> 'dindexstatus', '')::integer AS DIndexStatus,
           nullif(l ->> 'recnoadvert', '')::integer AS RecNoAdvert, nullif(l ->> 'advertno', '')::integer AS AdvertNo
      FROM jsonb_array_elements(CASE jsonb_typeof(v_lines) WHEN 'array' THEN v_lines ELSE '[]' END) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS l
                           FROM jsonb_each(CASE jsonb_typeof(x.v) WHEN 'object' THEN x.v ELSE '{}' END) k) e;
    SELECT t.Line INTO v_bad FROM pg_temp.Tmp_Buy_RequestLines t
     WHERE t.RqstText !~ '^([0-9]+(\.[0-9]*)?|\.[0-9]+)?$' OR t.QtyText !~ '^([0-9]+(\.[0-9]*)?|\.[0-9]+)?$'
     ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'مقدار ردیف عدد مثبت نیست.', DETAIL = v_bad::text, HINT = '0';
    END IF;
    SELECT t.Line INTO v_bad FROM pg_temp.Tmp_Buy_RequestLines t
     WHERE t.DRecNo > 0 AND (v_new OR NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailOrderBuy d WHERE d.Company = v_company
                                                    AND d.DRecNo = t.DRecNo AND d.RefRecNo = v_old.RecNo))
     ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.',
            DETAIL = v_bad::text, HINT = '7';
    END IF;

    IF p_action IS NOT NULL THEN
        -- Confirmation: states, confirmed quantities, the decision's date and the confirmer only.
        h.ConfDate := nullif(btrim(coalesce(h.ConfDate, '')), '');
        IF h.ConfDate IS NULL OR NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.ConfDate), false)
           OR h.ConfDate < v_old.DocumentDate THEN
            RAISE EXCEPTION '%', 'کد خطا:20  تاریخ تایید نباید قبل از تاریخ درخواست باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF p_action = 'rows' THEN
            -- Deciding at all is confirming (2117) or cancelling (2116); a row whose state or confirmed
            -- quantity changes asks the right of its new state, a row sent as it is stored none.
            IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(2117) THEN
                PERFORM Clr.SP_RequireRight(2116);
            END IF;
            SELECT t.Line INTO v_bad FROM pg_temp.Tmp_Buy_RequestLines t
             WHERE t.DRecNo = 0 OR coalesce(t.DIndexStatus, 0) NOT IN (2, 3) ORDER BY t.Line LIMIT 1;
            IF FOUND THEN
                RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'وضعیت ردیف تنها تایید یا ابطال می شود.',
                    DETAIL = v_bad::text, HINT = '0';
            END IF;
            IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_RequestLines t
                         JOIN Tbl_Buy_DetailOrderBuy d ON d.Company = v_company AND d.DRecNo = t.DRecNo
                        WHERE t.DIndexStatus = 2
                          AND (d.DIndexStatus <> 2
                               OR d.Qty IS DISTINCT FROM coalesce(nullif(t.QtyText, '')::numeric, d.RqstQty))) THEN
                PERFORM Clr.SP_RequireRight(2117);
            END IF;
            IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_RequestLines t
                         JOIN Tbl_Buy_DetailOrderBuy d ON d.Company = v_company AND d.DRecNo = t.DRecNo
                        WHERE t.DIndexStatus = 3 AND d.DIndexStatus <> 3) THEN
                PERFORM Clr.SP_RequireRight(2116);
            END IF;
            UPDATE Tbl_Buy_DetailOrderBuy d
               SET DIndexStatus = t.DIndexStatus,
                   Qty = CASE WHEN t.DIndexStatus = 2 THEN coalesce(nullif(t.QtyText, '')::numeric, d.RqstQty) END,
                   PriQty = CASE WHEN t.DIndexStatus = 2 THEN d.PriQty ELSE 0 END,
                   ForQty = CASE WHEN t.DIndexStatus = 2 THEN d.ForQty ELSE 0 END
              FROM pg_temp.Tmp_Buy_RequestLines t
             WHERE d.Company = v_company AND d.DRecNo = t.DRecNo AND d.RefRecNo = v_old.RecNo;
            h.IndexStatus := v_old.IndexStatus;
        ELSE
            h.IndexStatus := CASE p_action WHEN 'confirm' THEN 2 WHEN 'cancel' THEN 3 ELSE 1 END;
            UPDATE Tbl_Buy_DetailOrderBuy d
               SET DIndexStatus = h.IndexStatus,
                   Qty = CASE WHEN h.IndexStatus = 2 THEN d.RqstQty END,
                   PriQty = CASE WHEN h.IndexStatus = 2 THEN d.PriRqstQty ELSE 0 END,
                   ForQty = CASE WHEN h.IndexStatus = 2 THEN d.ForRqstQty ELSE 0 END
             WHERE d.Company = v_company AND d.RefRecNo = v_old.RecNo;
        END IF;
        UPDATE Tbl_Buy_HeadOrderBuy d SET IndexStatus = h.IndexStatus, ConfDate = h.ConfDate, RefSeconder = v_user
         WHERE d.Company = v_company AND d.RecNo = v_old.RecNo;
        DROP TABLE pg_temp.Tmp_Buy_RequestLines;
        RecNo := v_old.RecNo;
        DocumentNo := v_old.DocumentNo;
        IndexStatus := h.IndexStatus;
        RETURN;
    END IF;

    -- Request mode: its rows are replaced by those sent, so the request as its window read it, or nothing.
    IF NOT v_new THEN
        PERFORM Main.SP_CheckRecordVersion('buy.orderbuy', v_company, ARRAY[v_old.RecNo::text], p_version);
    END IF;
    IF NOT v_new AND v_old.IndexStatus <> 1 THEN
        RAISE EXCEPTION '%', 'درخواست در وضعیت "' || CASE v_old.IndexStatus WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال'
                                                       ELSE 'اختتام' END || '" می باشد و قابل ویرایش نیست.'
            USING ERRCODE = 'check_violation';
    END IF;
    h.Company := v_company;
    h.IndexDocument := 1171;
    h.FiscalYear := CASE WHEN v_new THEN h.FiscalYear ELSE v_old.FiscalYear END;
    h.RefIssuant := CASE WHEN v_new THEN v_user ELSE v_old.RefIssuant END;
    h.RefSeconder := 0;
    h.ConfDate := NULL;
    h.IndexStatus := 1;
    h.RefCostCenter := nullif(h.RefCostCenter, 0);
    h.RefProject := nullif(h.RefProject, 0);
    h.RefFormal := nullif(h.RefFormal, 0);
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false) THEN
        RAISE EXCEPTION '%', 'کد خطا:20  تاریخ وارد شده نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = h.FiscalYear;
    IF NOT FOUND OR h.DocumentDate < v_year.StartFiscalYear OR h.DocumentDate > v_year.EndFiscalYear THEN
        RAISE EXCEPTION '%', 'کد خطا:20  تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF h.RefCostCenter IS NULL OR ((v_new OR h.RefCostCenter IS DISTINCT FROM v_old.RefCostCenter)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = v_company AND c.RecNo = h.RefCostCenter
                          AND c.Active = 1)) THEN
        RAISE EXCEPTION '%', 'کد خطا:3  مرکز مسئولیت وارد نشده است!' USING ERRCODE = 'check_violation';
    END IF;
    IF h.RefProject IS NULL OR ((v_new OR h.RefProject IS DISTINCT FROM v_old.RefProject)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineProject p WHERE p.Company = v_company AND p.RecNo = h.RefProject
                          AND p.Active = 1)) THEN
        RAISE EXCEPTION '%', 'کد خطا:4  فعالیت وارد نشده است!' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.Line INTO v_bad FROM pg_temp.Tmp_Buy_RequestLines t
     WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s WHERE s.Company = v_company AND s.RecNo = t.RNService
                          AND s.Active = 1)
     ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'خدمت ردیف وارد نشده است.', DETAIL = v_bad::text, HINT = '0';
    END IF;

    SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = v_company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = 1171
     LIMIT 1;
    PERFORM Main.SP_LockNumberSeries(v_company, 'Tbl_Buy_HeadOrderBuy.DocumentNo', 'Y' || h.FiscalYear);
    IF v_new AND (coalesce(v_numbering.Automatic, 1) = 1 OR coalesce(h.DocumentNo, 0) = 0) THEN
        SELECT greatest(coalesce(max(d.DocumentNo), 0) + 1, coalesce(v_numbering.StartNumber, 1)) INTO h.DocumentNo
          FROM Tbl_Buy_HeadOrderBuy d WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear;
    ELSIF NOT v_new AND (coalesce(h.DocumentNo, 0) = 0 OR coalesce(v_numbering.Automatic, 1) = 1) THEN
        h.DocumentNo := v_old.DocumentNo;
    ELSIF EXISTS (SELECT 1 FROM Tbl_Buy_HeadOrderBuy d WHERE d.Company = v_company AND d.FiscalYear = h.FiscalYear
                     AND d.DocumentNo = h.DocumentNo AND d.RecNo IS DISTINCT FROM v_old.RecNo) THEN
        RAISE EXCEPTION '%', 'کد خطا:8  شماره سند تکراری است' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_numbering.StartNumber IS NOT NULL
       AND (h.DocumentNo < v_numbering.StartNumber OR h.DocumentNo > v_numbering.EndNumber) THEN
        -- A number the series gave names the series; one typed names the document.
        RAISE EXCEPTION '%', 'کد خطا:9  ' || CASE WHEN coalesce(v_numbering.Automatic, 1) = 1 THEN 'شماره رسید'
                                                ELSE 'شماره سند' END || ' در محدوده تعریف شده نمی باشد.'
            USING ERRCODE = 'check_violation';
    END IF;

    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_HeadOrderBuy');
        INSERT INTO Tbl_Buy_HeadOrderBuy SELECT h.*;
    ELSE
        h.RecNo := v_old.RecNo;
        UPDATE Tbl_Buy_HeadOrderBuy d
           SET DocumentNo = h.DocumentNo, DocumentDate = h.DocumentDate, NeedDate = h.NeedDate, ConfDate = NULL,
               RefCostCenter = h.RefCostCenter, RefProject = h.RefProject, RefFormal = h.RefFormal, FullDes = h.FullDes,
               RefSeconder = 0
         WHERE d.Company = v_company AND d.RecNo = h.RecNo;
        DELETE FROM Tbl_Buy_DetailOrderBuy d
         WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
           AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_RequestLines t WHERE t.DRecNo = d.DRecNo);
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Buy_RequestLines t WHERE t.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_DetailOrderBuy', v_count);
        UPDATE pg_temp.Tmp_Buy_RequestLines l SET DRecNo = v_key + k.n - 1
          FROM (SELECT t.Line, row_number() OVER (ORDER BY t.Line) AS n FROM pg_temp.Tmp_Buy_RequestLines t
                 WHERE t.DRecNo = 0) k
         WHERE k.Line = l.Line;
    END IF;
    INSERT INTO Tbl_Buy_DetailOrderBuy AS d (DRecNo, RefRecNo, Company, DIndexDocument, Row, RecNoAdvert, AdvertNo,
        RNBarCode, RNService, RNScruple, RqstQty, Qty, PriRqstQty, ForRqstQty, PriQty, ForQty, StockQty, ConfQty,
        OrderQty, FullRqstQty, LowQty, DRefCostCenter, DRefProject, Des, DIndexStatus)
    SELECT t.DRecNo, h.RecNo, v_company, 1171, t.Line, t.RecNoAdvert, t.AdvertNo, t.RNBarCode, t.RNService, t.RNScruple,
           coalesce(nullif(t.RqstText, '')::numeric, 0), NULL, t.PriRqstQty, t.ForRqstQty, 0, 0, t.StockQty, t.ConfQty,
           t.OrderQty, t.FullRqstQty, t.LowQty, coalesce(t.DRefCostCenter, h.RefCostCenter),
           coalesce(t.DRefProject, h.RefProject), t.Des, 1
      FROM pg_temp.Tmp_Buy_RequestLines t
     ORDER BY t.Line
    ON CONFLICT (Company, DRecNo) DO UPDATE
       SET Row = EXCLUDED.Row, RNBarCode = EXCLUDED.RNBarCode, RNService = EXCLUDED.RNService,
           RNScruple = EXCLUDED.RNScruple, RqstQty = EXCLUDED.RqstQty, Qty = NULL, PriRqstQty = EXCLUDED.PriRqstQty,
           ForRqstQty = EXCLUDED.ForRqstQty, PriQty = 0, ForQty = 0, StockQty = EXCLUDED.StockQty,
           ConfQty = EXCLUDED.ConfQty, OrderQty = EXCLUDED.OrderQty, FullRqstQty = EXCLUDED.FullRqstQty,
           LowQty = EXCLUDED.LowQty, DRefCostCenter = EXCLUDED.DRefCostCenter, DRefProject = EXCLUDED.DRefProject,
           Des = EXCLUDED.Des, DIndexStatus = 1;
    IF p_lines IS NULL OR jsonb_typeof(p_lines) = 'null' THEN
        UPDATE Tbl_Clr_TempOrderBuy b SET DRecNo = t.DRecNo, Row = t.Line, DIndexStatus = 1
          FROM (SELECT l.Line, l.DRecNo, a.AutoNumber
                  FROM pg_temp.Tmp_Buy_RequestLines l
                  JOIN (SELECT o.AutoNumber, row_number() OVER (ORDER BY o.Row, o.AutoNumber) AS n
                          FROM Tbl_Clr_TempOrderBuy o WHERE o.Company = v_company AND o.UserID = v_user) a ON a.n = l.Line) t
         WHERE b.AutoNumber = t.AutoNumber;
    END IF;
    DROP TABLE pg_temp.Tmp_Buy_RequestLines;
    RecNo := h.RecNo;
    DocumentNo := h.DocumentNo;
    IndexStatus := 1;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveOrderBuy(jsonb, jsonb, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveOrderBuy(jsonb, jsonb, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveOrderBuy IS
    'Saves a service purchase request, or its confirmation decision, with its rows in one call; returns its RecNo, number and state. Called by the request window.';
