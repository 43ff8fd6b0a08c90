-- Receives the purchase invoices (kind 1169) of a head office's transfer files into the session's company,
-- in the caller's transaction, all or nothing. The files are outside input: the client has read them whole
-- (layout, checksum, sender); here every invoice not received yet is checked before anything is written:
-- its warehouse, counterpart, cost centre and project, and each row's item or service, unit, quantity, row
-- accounts and its price's carrier must be the local rows received from the head office's keys (RefMaster;
-- a currency the one the group ledger links to the head office's, RefMasterKey; a unit also the
-- default unit of the same key). One refused row refuses the whole file: nothing is written and every
-- refused row is listed. Otherwise each invoice is made through dbo.SP_Buy_SaveInvoice (its rights, checks,
-- numbering, the rate and amount of the row's actual price line as the invoice's, its other figures as
-- the row's price: discounts, freight and its carrier, other costs, prepayment, tax and duty, the supplier's
-- invoice number and date, the currency with its amount and rate), marked with the head
-- office's keys (RefMaster, DRefMaster, DRegistryKey); a save refused refuses the file too. An invoice
-- received before (its header's RefMaster) is left as it is and listed, so a file received twice stores
-- nothing twice; two receivers at once take turns. With p_first_sent_only only invoices the head office
-- sent for the first time (RegistryKey) are made. Keys are never taken from the file.
-- p_headers, p_rows, p_prices: the files' rows as JSON objects by field name (the warehouse documents'
-- transfer layouts); the stock-card rows are not stored: the invoice's save and pricing write its own.
-- Rights: 1388 (send and receive documents) and the save's (2147, 2150 for the prices).
-- Result: one line per invoice and per refused row (Ok, Message, Reason); Refused on every line when
-- nothing was written.
DROP FUNCTION IF EXISTS dbo.SP_Buy_ReceiveInvoices(text, jsonb, jsonb, jsonb, boolean);
CREATE FUNCTION dbo.SP_Buy_ReceiveInvoices(p_fiscal_year text, p_headers jsonb, p_rows jsonb, p_prices jsonb,
                                            p_first_sent_only boolean)
RETURNS TABLE (Ok boolean, Message text, Reason text, Refused boolean)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_set Tbl_Clr_SetupDocuments%ROWTYPE;
    v_manual boolean;
    v_doc record;
    v_saved record;
    v_header jsonb;
    v_lines jsonb;
    v_failed integer;
    v_error text;
    v_row text;
    v_refused boolean := false;
BEGIN
    PERFORM Clr.SP_RequireRight(1388);
    PERFORM Clr.SP_RequireRight(2147);
    IF jsonb_typeof(p_headers) IS DISTINCT FROM 'array' OR jsonb_typeof(p_rows) IS DISTINCT FROM 'array'
       OR jsonb_typeof(p_prices) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'ساختار فایل دریافتی نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    -- One receipt of the company at a time: the second finds the first's invoices received.
    PERFORM pg_advisory_xact_lock(hashtext('dbo.SP_Buy_ReceiveInvoices'), v_company);
    SELECT * INTO v_set FROM Tbl_Clr_SetupDocuments s WHERE s.Company = v_company AND s.IndexKind = 1169;
    v_manual := coalesce((SELECT n.Automatic FROM Tbl_Main_FiscalYearNumber n
                            JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
                           WHERE n.Company = v_company AND n.StartFiscalYear = p_fiscal_year
                             AND k.IndexDocument = 1169 LIMIT 1), 1) = 0;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_ReceiveHead (Seq integer, SenderKey integer, DocumentNo integer,
        DocumentDate text, IndexDocument integer, IndexBase integer, RNCellar integer, RNFormal integer,
        RNCostCenter integer, RNProject integer, RegistryKey integer, NoDetection text, Words text, Take boolean,
        Cellar integer, Formal integer, CostCenter integer, Project integer, Error text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_ReceiveHead');
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_ReceiveRow (Seq integer, DRecNo integer, RefRecNo integer,
        Row integer, AdvertNo bigint, Kind integer, RNObject integer, RNService integer, RNScruple integer,
        Value numeric, RNDFormal integer, RNDCostCenter integer, RNDProject integer, PrDate text, ExDate text,
        Des text, DRegistryKey integer, Product integer, Unit integer, Formal integer, CostCenter integer,
        Project integer, Rate numeric, Amount numeric, Prices integer, Error text, Price jsonb,
        FileConsignor integer, FileValuta integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_ReceiveRow');
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_ReceiveLine (Ok boolean, Message text, Reason text, Seq integer,
        Row integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_ReceiveLine');
    TRUNCATE pg_temp.Tmp_Buy_ReceiveHead, pg_temp.Tmp_Buy_ReceiveRow, pg_temp.Tmp_Buy_ReceiveLine;

    INSERT INTO pg_temp.Tmp_Buy_ReceiveHead (Seq, SenderKey, DocumentNo, DocumentDate, IndexDocument, IndexBase,
                                             RNCellar, RNFormal, RNCostCenter, RNProject, RegistryKey, NoDetection,
                                             Words)
    SELECT x.n, h.recno, h.documentno, h.documentdate, h.indexdocument, h.indexbase, nullif(h.rncellar, 0),
           nullif(h.rnformal, 0), nullif(h.rncostcenter, 0), nullif(h.rnproject, 0), h.registrykey,
           nullif(h.nodetection, ''),
           'سند شماره "' || coalesce(h.documentno::text, '') || '" به تاریخ "' || coalesce(h.documentdate, '') || '" '
      FROM jsonb_array_elements(p_headers) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL jsonb_to_record(CASE jsonb_typeof(x.v) WHEN 'object' THEN x.v ELSE '{}' END)
           AS h(recno integer, documentno integer, documentdate text, indexdocument integer, indexbase integer,
                rncellar integer, rnformal integer, rncostcenter integer, rnproject integer, registrykey integer,
                nodetection text);
    INSERT INTO pg_temp.Tmp_Buy_ReceiveRow (Seq, DRecNo, RefRecNo, Row, AdvertNo, Kind, RNObject, RNService,
                                            RNScruple, Value, RNDFormal, RNDCostCenter, RNDProject, PrDate, ExDate,
                                            Des, DRegistryKey)
    SELECT x.n, r.drecno, r.refrecno, r.row, nullif(r.advertno, 0),
           CASE WHEN coalesce(r.rnservice, 0) >= 1 OR r.kindofservice = 2 THEN 2 ELSE 1 END,
           nullif(r.rnobject, 0), nullif(r.rnservice, 0), nullif(r.rnscruple, 0), r.value, nullif(r.rndformal, 0),
           nullif(r.rndcostcenter, 0), nullif(r.rndproject, 0), nullif(r.prdate, ''), nullif(r.exdate, ''),
           nullif(r.des, ''), r.dregistrykey
      FROM jsonb_array_elements(p_rows) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL jsonb_to_record(CASE jsonb_typeof(x.v) WHEN 'object' THEN x.v ELSE '{}' END)
           AS r(drecno integer, refrecno integer, row integer, advertno bigint, kindofservice integer,
                rnobject integer, rnservice integer, rnscruple integer, value numeric, rndformal integer,
                rndcostcenter integer, rndproject integer, prdate text, exdate text, des text,
                dregistrykey integer);

    -- The files' own keys hold together: each header and row once, each row and price line under its own.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveHead h WHERE coalesce(h.SenderKey, 0) <= 0)
       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveHead h GROUP BY h.SenderKey HAVING count(*) > 1)
       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveRow r WHERE coalesce(r.DRecNo, 0) <= 0)
       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveRow r GROUP BY r.DRecNo HAVING count(*) > 1)
       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveRow r
                   WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveHead h WHERE h.SenderKey = r.RefRecNo))
       OR EXISTS (SELECT 1 FROM jsonb_array_elements(p_prices) p
                   WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveRow r
                                      WHERE r.DRecNo::text = p ->> 'refrecno')) THEN
        RAISE EXCEPTION 'کلیدهای فایل دریافتی با یکدیگر نمی خوانند' USING ERRCODE = 'check_violation';
    END IF;

    -- The invoices to make: of the kind, not received before, and in the second mode sent for the first time.
    UPDATE pg_temp.Tmp_Buy_ReceiveHead h SET Take = false WHERE h.IndexDocument IS DISTINCT FROM 1169;
    INSERT INTO pg_temp.Tmp_Buy_ReceiveLine (Ok, Message, Reason, Seq)
    SELECT false, 'امکان ویرایش ' || h.Words || 'وجود ندارد.', 'قبلا دریافت شده است.', h.Seq
      FROM pg_temp.Tmp_Buy_ReceiveHead h
     WHERE h.Take IS NULL
       AND EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.RefMaster = h.SenderKey);
    UPDATE pg_temp.Tmp_Buy_ReceiveHead h SET Take = false
     WHERE h.Take IS NULL AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveLine l WHERE l.Seq = h.Seq);
    IF p_first_sent_only THEN
        INSERT INTO pg_temp.Tmp_Buy_ReceiveLine (Ok, Message, Reason, Seq)
        SELECT false, 'امکان ایجاد ' || h.Words || 'وجود ندارد.', 'سند قبلا نیز ارسال شده است.', h.Seq
          FROM pg_temp.Tmp_Buy_ReceiveHead h WHERE h.Take IS NULL AND coalesce(h.RegistryKey, 0) = 0;
        UPDATE pg_temp.Tmp_Buy_ReceiveHead h SET Take = false
         WHERE h.Take IS NULL AND coalesce(h.RegistryKey, 0) = 0;
    END IF;
    UPDATE pg_temp.Tmp_Buy_ReceiveHead h SET Take = true WHERE h.Take IS NULL;

    -- References: the local rows received from the head office's keys, of the kinds the invoice keeps.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_ReceiveDetail (RecNo integer, RefMaster integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_ReceiveDetail');
    TRUNCATE pg_temp.Tmp_Buy_ReceiveDetail;
    INSERT INTO pg_temp.Tmp_Buy_ReceiveDetail
    SELECT t.RecNo, t.RefMaster FROM (
        SELECT c.RecNo, c.RefMaster FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company
        UNION ALL SELECT a.RecNo, a.RefMaster FROM Tbl_Acc_DefinePersona a WHERE a.Company = v_company
        UNION ALL SELECT a.RecNo, a.RefMaster FROM Tbl_Acc_DefineOther a WHERE a.Company = v_company
        UNION ALL SELECT a.RecNo, a.RefMaster FROM Tbl_Acc_DefineCompany a WHERE a.Company = v_company
        UNION ALL SELECT a.RecNo, a.RefMaster FROM Tbl_Acc_DefineCredibility a WHERE a.Company = v_company
        UNION ALL SELECT a.RecNo, a.RefMaster FROM Tbl_Acc_DefineCostCenter a WHERE a.Company = v_company
        UNION ALL SELECT a.RecNo, a.RefMaster FROM Tbl_Acc_DefineProject a WHERE a.Company = v_company) t
     WHERE t.RefMaster IS NOT NULL;

    UPDATE pg_temp.Tmp_Buy_ReceiveHead h
       SET Cellar = (SELECT c.RecNo FROM Tbl_Clr_DefineCellar c
                      WHERE c.Company = v_company AND c.RefMaster = h.RNCellar LIMIT 1),
           Formal = CASE WHEN coalesce(nullif(btrim(v_set.StateFormal), ''), '0') <> '0' AND h.RNFormal IS NOT NULL
                         THEN (SELECT min(d.RecNo) FROM pg_temp.Tmp_Buy_ReceiveDetail d WHERE d.RefMaster = h.RNFormal) END,
           CostCenter = CASE WHEN coalesce(v_set.CostCenter, 0) = 1 AND h.RNCostCenter IS NOT NULL
                             THEN (SELECT a.RecNo FROM Tbl_Acc_DefineCostCenter a
                                    WHERE a.Company = v_company AND a.RefMaster = h.RNCostCenter LIMIT 1) END,
           Project = CASE WHEN coalesce(v_set.Project, 0) = 1 AND h.RNProject IS NOT NULL
                          THEN (SELECT a.RecNo FROM Tbl_Acc_DefineProject a
                                 WHERE a.Company = v_company AND a.RefMaster = h.RNProject LIMIT 1) END
     WHERE h.Take;
    UPDATE pg_temp.Tmp_Buy_ReceiveHead h
       SET Error = CASE WHEN h.Cellar IS NULL THEN 'انبار دریافت نشده است.'
                        WHEN coalesce(nullif(btrim(v_set.StateFormal), ''), '0') <> '0' AND h.RNFormal IS NOT NULL
                             AND h.Formal IS NULL THEN 'طرف مقابل دریافت نشده است.'
                        WHEN coalesce(v_set.CostCenter, 0) = 1 AND h.RNCostCenter IS NOT NULL AND h.CostCenter IS NULL
                             THEN 'مرکز مسئولیت دریافت نشده است.'
                        WHEN coalesce(v_set.Project, 0) = 1 AND h.RNProject IS NOT NULL AND h.Project IS NULL
                             THEN 'فعالیت دریافت نشده است.' END
     WHERE h.Take;

    UPDATE pg_temp.Tmp_Buy_ReceiveRow r
       SET Product = CASE WHEN r.Kind = 2
                          THEN (SELECT s.RecNo FROM Sal.Tbl_DefineService s
                                 WHERE s.Company = v_company AND s.RefMaster = r.RNService LIMIT 1)
                          ELSE (SELECT o.RecNo FROM Tbl_Clr_DefineObject o
                                 WHERE o.Company = v_company AND o.RefMaster = r.RNObject LIMIT 1) END,
           Unit = (SELECT u.RecNo FROM Tbl_Clr_DefineScruple u
                    WHERE u.Company = v_company
                      AND (u.RefMaster = r.RNScruple
                           OR (u.RefMaster IS NULL AND u.RecNo = r.RNScruple AND u.RecNo BETWEEN 99 AND 123))
                    ORDER BY u.RefMaster NULLS LAST LIMIT 1),
           Formal = CASE WHEN coalesce(v_set.RowFormal, 0) = 1 AND r.RNDFormal IS NOT NULL
                         THEN (SELECT min(d.RecNo) FROM pg_temp.Tmp_Buy_ReceiveDetail d WHERE d.RefMaster = r.RNDFormal) END,
           CostCenter = CASE WHEN coalesce(v_set.RowCostCenter, 0) = 1 AND r.RNDCostCenter IS NOT NULL
                             THEN (SELECT a.RecNo FROM Tbl_Acc_DefineCostCenter a
                                    WHERE a.Company = v_company AND a.RefMaster = r.RNDCostCenter LIMIT 1) END,
           Project = CASE WHEN coalesce(v_set.RowProject, 0) = 1 AND r.RNDProject IS NOT NULL
                          THEN (SELECT a.RecNo FROM Tbl_Acc_DefineProject a
                                 WHERE a.Company = v_company AND a.RefMaster = r.RNDProject LIMIT 1) END,
           Prices = (SELECT count(*) FROM jsonb_array_elements(p_prices) p
                      WHERE p ->> 'refrecno' = r.DRecNo::text AND p ->> 'indexkind' = '2'),
           Rate = (SELECT (p ->> 'ratefactor')::numeric FROM jsonb_array_elements(p_prices) p
                    WHERE p ->> 'refrecno' = r.DRecNo::text AND p ->> 'indexkind' = '2' LIMIT 1),
           Amount = (SELECT (p ->> 'totfactor')::numeric FROM jsonb_array_elements(p_prices) p
                      WHERE p ->> 'refrecno' = r.DRecNo::text AND p ->> 'indexkind' = '2' LIMIT 1)
      FROM pg_temp.Tmp_Buy_ReceiveHead h
     WHERE h.SenderKey = r.RefRecNo AND h.Take;
    -- The rest of the row's actual price line; its carrier and currency by the head office's keys.
    UPDATE pg_temp.Tmp_Buy_ReceiveRow r
       SET FileConsignor = nullif(nullif(x.p ->> 'rnconsignor', ''), '0')::integer,
           FileValuta = nullif(nullif(x.p ->> 'refvaluta', ''), '0')::integer,
           Price = jsonb_strip_nulls(jsonb_build_object(
               'rialdiscount', x.p -> 'rialdiscount', 'centdiscount', x.p -> 'centdiscount',
               'costcarry', x.p -> 'costcarry', 'other', x.p -> 'other', 'prepayment', x.p -> 'prepayment',
               'tax', x.p -> 'tax', 'toll', x.p -> 'toll',
               'rialtax', CASE WHEN coalesce((x.p ->> 'tax')::numeric, 0) = 0 THEN x.p -> 'rialtax' END,
               'rialtoll', CASE WHEN coalesce((x.p ->> 'toll')::numeric, 0) = 0 THEN x.p -> 'rialtoll' END,
               'factorno', nullif(x.p ->> 'factorno', ''), 'factordate', nullif(x.p ->> 'factordate', ''),
               'valuta_rate', x.p -> 'valuta_rate', 'sumtotvaluta', x.p -> 'sumtotvaluta',
               'othervaluta', x.p -> 'othervaluta'))
      FROM (SELECT (SELECT jsonb_object_agg(lower(k), v) FROM jsonb_each(e) AS j(k, v)) AS p
              FROM jsonb_array_elements(p_prices) e) x
     WHERE x.p ->> 'refrecno' = r.DRecNo::text AND x.p ->> 'indexkind' = '2' AND r.Prices = 1;
    UPDATE pg_temp.Tmp_Buy_ReceiveRow r
       SET Price = r.Price || jsonb_strip_nulls(jsonb_build_object(
               'rnconsignor', (SELECT min(d.RecNo) FROM pg_temp.Tmp_Buy_ReceiveDetail d WHERE d.RefMaster = r.FileConsignor),
               'refvaluta', (SELECT min(v.RecNo) FROM Tbl_Acc_DefineValuta v
                              WHERE v.Company = v_company AND v.RefMasterKey = r.FileValuta)))
     WHERE r.Price IS NOT NULL;
    -- A service keeps its own unit when the file's is not known here.
    UPDATE pg_temp.Tmp_Buy_ReceiveRow r
       SET Unit = (SELECT s.RNScruple FROM Sal.Tbl_DefineService s WHERE s.Company = v_company AND s.RecNo = r.Product)
     WHERE r.Kind = 2 AND r.Product IS NOT NULL AND r.Unit IS NULL;
    UPDATE pg_temp.Tmp_Buy_ReceiveRow r
       SET Error = CASE WHEN r.Product IS NULL AND r.Kind = 2 THEN 'خدمت دریافت نشده است.'
                        WHEN r.Product IS NULL THEN 'کالا دریافت نشده است.'
                        WHEN r.Unit IS NULL THEN 'واحد سنجش دریافت نشده است.'
                        WHEN r.Kind = 1 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o
                                                         WHERE o.Company = v_company AND o.RecNo = r.Product
                                                           AND r.Unit IN (o.RNScruple, o.RNSecScruple))
                             THEN 'واحد سنجش کالا نامعتبر است'
                        WHEN r.Value IS NULL OR r.Value <= 0 THEN 'مقدار نامعتبر است'
                        WHEN r.Prices > 1 THEN 'ردیف بیش از یک قیمت واقعی دارد.'
                        WHEN r.FileConsignor IS NOT NULL AND r.Price ->> 'rnconsignor' IS NULL
                             THEN 'شرکت حمل ردیف دریافت نشده است.'
                        WHEN r.FileValuta IS NOT NULL AND r.Price ->> 'refvaluta' IS NULL
                             THEN 'ارز ردیف دریافت نشده است.'
                        WHEN coalesce(v_set.RowFormal, 0) = 1 AND r.RNDFormal IS NOT NULL AND r.Formal IS NULL
                             THEN 'طرف مقابل ردیف دریافت نشده است.'
                        WHEN coalesce(v_set.RowCostCenter, 0) = 1 AND r.RNDCostCenter IS NOT NULL AND r.CostCenter IS NULL
                             THEN 'مرکز مسئولیت ردیف دریافت نشده است.'
                        WHEN coalesce(v_set.RowProject, 0) = 1 AND r.RNDProject IS NOT NULL AND r.Project IS NULL
                             THEN 'فعالیت ردیف دریافت نشده است.' END
      FROM pg_temp.Tmp_Buy_ReceiveHead h
     WHERE h.SenderKey = r.RefRecNo AND h.Take;

    -- Every refused header and row is listed; one of them refuses the whole file.
    INSERT INTO pg_temp.Tmp_Buy_ReceiveLine (Ok, Message, Reason, Seq, Row)
    SELECT false, 'امکان ذخیره ردیف "' || coalesce(r.Row::text, '') || '"' || h.Words || 'وجود ندارد.', r.Error,
           h.Seq, r.Seq
      FROM pg_temp.Tmp_Buy_ReceiveRow r JOIN pg_temp.Tmp_Buy_ReceiveHead h ON h.SenderKey = r.RefRecNo
     WHERE h.Take AND r.Error IS NOT NULL;
    INSERT INTO pg_temp.Tmp_Buy_ReceiveLine (Ok, Message, Reason, Seq)
    SELECT false, 'امکان ایجاد ' || h.Words || 'وجود ندارد.',
           coalesce(h.Error, 'ردیف های سند دریافت نشد.'), h.Seq
      FROM pg_temp.Tmp_Buy_ReceiveHead h
     WHERE h.Take AND (h.Error IS NOT NULL
                       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveRow r
                                   WHERE r.RefRecNo = h.SenderKey AND r.Error IS NOT NULL));
    v_refused := EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_ReceiveLine l
                          JOIN pg_temp.Tmp_Buy_ReceiveHead h ON h.Seq = l.Seq WHERE h.Take);

    IF NOT v_refused THEN
        BEGIN
            FOR v_doc IN SELECT * FROM pg_temp.Tmp_Buy_ReceiveHead h WHERE h.Take ORDER BY h.Seq LOOP
                v_failed := v_doc.Seq;
                v_header := jsonb_build_object(
                    'RecNo', 0, 'IndexDocument', 1169, 'IndexState', 1, 'IndexBase', 1000,
                    'DocumentNo', CASE WHEN v_manual THEN coalesce(v_doc.DocumentNo, 0) ELSE 0 END,
                    'FiscalYear', p_fiscal_year, 'DocumentDate', v_doc.DocumentDate, 'RNCellar', v_doc.Cellar,
                    'RNFormal', v_doc.Formal, 'RNCostCenter', v_doc.CostCenter, 'RNProject', v_doc.Project,
                    'NoDetection', v_doc.NoDetection);
                SELECT coalesce(jsonb_agg(jsonb_build_object(
                           'DRecNo', 0, 'RNObject', r.Product, 'KindOfService', r.Kind, 'RNScruple', r.Unit,
                           'Value', r.Value::text, 'AdvertNo', CASE WHEN v_doc.IndexBase = 1000 THEN r.AdvertNo END,
                           'RNFormal', r.Formal, 'RNCostCenter', r.CostCenter, 'RNProject', r.Project,
                           'PrDate', r.PrDate, 'ExDate', r.ExDate, 'Des', r.Des,
                           'RateActual', r.Rate::text, 'TotRepair', r.Amount::text,
                           'Price', nullif(r.Price, '{}'::jsonb)) ORDER BY r.Row, r.Seq), '[]')
                  INTO v_lines
                  FROM pg_temp.Tmp_Buy_ReceiveRow r WHERE r.RefRecNo = v_doc.SenderKey;
                SELECT * INTO v_saved FROM dbo.SP_Buy_SaveInvoice(v_header, v_lines);
                UPDATE Tbl_Clr_HeadDocument d SET RefMaster = v_doc.SenderKey
                 WHERE d.Company = v_company AND d.RecNo = v_saved.RecNo;
                UPDATE Tbl_Clr_DetailDocument d SET DRefMaster = r.DRecNo, DRegistryKey = r.DRegistryKey
                  FROM (SELECT x.DRecNo, x.DRegistryKey, row_number() OVER (ORDER BY x.Row, x.Seq) AS Line
                          FROM pg_temp.Tmp_Buy_ReceiveRow x WHERE x.RefRecNo = v_doc.SenderKey) r
                 WHERE d.Company = v_company AND d.RefRecNo = v_saved.RecNo AND d.Row = r.Line;
                INSERT INTO pg_temp.Tmp_Buy_ReceiveLine (Ok, Message, Seq)
                VALUES (true, v_doc.Words || 'با موفقیت اضافه شد.', v_doc.Seq);
            END LOOP;
        EXCEPTION WHEN OTHERS THEN
            -- Everything this receipt wrote is undone with the block; the refusal is the document's.
            GET STACKED DIAGNOSTICS v_row = PG_EXCEPTION_DETAIL;
            v_error := regexp_replace(SQLERRM, '^کد خطا:\s*[0-9]+\s*', '');
            v_refused := true;
        END;
        IF v_refused THEN
            INSERT INTO pg_temp.Tmp_Buy_ReceiveLine (Ok, Message, Reason, Seq)
            SELECT false, CASE WHEN v_row ~ '^[0-9]+$'
                               THEN 'امکان ذخیره ردیف "' || v_row || '"' || h.Words || 'وجود ندارد.'
                               ELSE 'امکان ذخیره ' || h.Words || 'وجود ندارد.' END, v_error, h.Seq
              FROM pg_temp.Tmp_Buy_ReceiveHead h WHERE h.Seq = v_failed;
        END IF;
    END IF;

    RETURN QUERY SELECT l.Ok, l.Message, l.Reason, v_refused FROM pg_temp.Tmp_Buy_ReceiveLine l
                  ORDER BY l.Seq, l.Row NULLS LAST;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ReceiveInvoices(text, jsonb, jsonb, jsonb, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ReceiveInvoices(text, jsonb, jsonb, jsonb, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_ReceiveInvoices IS
    'Receives a head office''s purchase invoices from its transfer files, all or nothing, and lists the outcome. Called by the purchase invoice receive window (purchasing/invoices/Unit_Buy_BuyDailyReceive).';
