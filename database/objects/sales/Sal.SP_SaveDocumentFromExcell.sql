-- New temporary sale documents of one form and process from a workbook's rows, in the caller's transaction:
-- each distinct pair of DocumentNo and DocumentDate is one document, its references found by their codes in
-- the session's company, each saved through the sale save (Sal.SP_SaveDocument: the process rights, every
-- header and row check, prices, factors, credit, the numbers). A row is data only: its cells reach no
-- statement but as values. All or nothing: when any row or document is refused nothing is written, and
-- every refusal comes back with its sheet row. A document already taken from a workbook of the same form,
-- process, number and date (Sal.Tbl_DocumentOrigin) is refused, so a workbook taken twice makes no second
-- document; the check runs under a lock on that key.
--
-- p_origin 'xlsx' for a workbook; 'transfer' for a transfer file, whose rows carry "SourceKey" (the sending
-- server and its document): a document received before is passed over and named in "skipped", the others
-- go in. A transferred row may carry "Factors", its amount factors as the sender stored them
-- ([{"BelongCode", "Amount", "IsChange"}]): the save values them by this server's conditions, with an
-- optional factor taken as chosen and a parameter set by hand kept (unless the factor is definitive here); a
-- factor this server lacks refuses the row.
-- p_rows: [{"Row": sheet row, "DocumentNo", "DocumentDate", "CustomerCode", "CodeGroupCustomer",
--   "SellerCode", "CodeCellar", "CodeProject", "SaleCenterCode", "SaleMethodCode", "DeliverySiteCode",
--   "KindOfService", "BarCode", "CodeObject", "RNScruple", "Qty", "Rate", "CodeValuta", "CurRate", "Des",
--   "CurEqualRate", "PreAmount"}], every value as text.
-- Result: {"saved": [{"recno", "finalno"}...], "errors": [{"row", "documentno", "documentdate", "text"}...],
-- "skipped": [...]}.
DROP FUNCTION IF EXISTS Sal.SP_SaveDocumentFromExcell(integer, integer, text, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_SaveDocumentFromExcell(p_process integer, p_form integer, p_fiscal_year text,
                                                      p_rows jsonb, p_origin text DEFAULT 'xlsx')
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    f Sal.Tbl_DefineForm%ROWTYPE;
    n Sal.Tbl_DocumentNo%ROWTYPE;
    v_year record;
    v_doc record;
    v_row record;
    v_errors jsonb := '[]';
    v_saved jsonb := '[]';
    v_skipped jsonb := '[]';
    v_row_errors text[];
    v_lines jsonb;
    v_sheet_rows integer[];
    v_header jsonb;
    v_result jsonb;
    v_key text;
    v_last jsonb;
    v_customer integer;
    v_group integer;
    v_seller integer;
    v_project integer;
    v_centre integer;
    v_method integer;
    v_site integer;
    v_cellar integer;
    v_doc_cellar integer;
    v_item record;
    v_unit integer;
    v_barcode integer;
    v_valuta integer;
    v_price_rate numeric;
    v_price_row integer;
    v_qty numeric;
    v_rate numeric;
    v_pri numeric;
    v_for numeric;
    v_kind integer;
    v_number integer;
    v_message text;
    v_detail text;
    v_line integer;
    v_choices jsonb;
    v_factor record;
BEGIN
    IF p_origin IS NULL OR p_origin NOT IN ('xlsx', 'transfer') THEN
        RAISE EXCEPTION 'unknown origin' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF jsonb_typeof(p_rows) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'rows must be an array' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO f FROM Sal.Tbl_DefineForm x WHERE x.Company = v_company AND x.RecNo = p_form;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Sal.SP_RequireProcessRight(p_process, p_form, 'insert');
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = p_fiscal_year;
    n := Sal.Fun_NumberingRow(v_company, p_form, p_fiscal_year);
    -- Number cells in Persian or Arabic digits, with thousands separators, read as plain numbers.
    p_rows := (SELECT coalesce(jsonb_agg(r.value || (SELECT jsonb_object_agg(k, translate(coalesce(r.value ->> k, ''),
                                                        '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩٫,٬', '01234567890123456789.'))
                                                       FROM unnest(ARRAY['DocumentNo', 'KindOfService', 'RNScruple',
                                                                         'Qty', 'Rate', 'CurRate', 'CurEqualRate',
                                                                         'PreAmount']) k)
                                        ORDER BY r.ordinality), '[]')
                 FROM jsonb_array_elements(p_rows) WITH ORDINALITY r
                WHERE jsonb_typeof(r.value) = 'object');

    BEGIN
        FOR v_doc IN
            SELECT btrim(r.value ->> 'DocumentNo') AS DocumentNo, btrim(r.value ->> 'DocumentDate') AS DocumentDate,
                   CASE WHEN p_origin = 'transfer' THEN coalesce(r.value ->> 'SourceKey', '') END AS SourceKey,
                   jsonb_agg(r.value ORDER BY r.ordinality) AS Rows
              FROM jsonb_array_elements(p_rows) WITH ORDINALITY r
             GROUP BY 1, 2, 3
             ORDER BY min(r.ordinality)
        LOOP
            v_lines := '[]';
            v_choices := '[]';
            v_sheet_rows := '{}';
            v_doc_cellar := NULL;
            v_last := v_doc.Rows -> (jsonb_array_length(v_doc.Rows) - 1);
            -- The header's references come from the document's last row.
            SELECT c.RecNo INTO v_customer FROM Sal.Tbl_DefineCustomer c
             WHERE c.Company = v_company AND c.CustomerCode = btrim(v_last ->> 'CustomerCode');
            v_group := NULL;
            IF coalesce(btrim(v_last ->> 'CodeGroupCustomer'), '') <> '' THEN
                SELECT g.RecNo INTO v_group FROM Sal.Tbl_GroupCustomer g
                 WHERE g.Company = v_company AND g.GroupCode = btrim(v_last ->> 'CodeGroupCustomer');
            END IF;
            -- A group the customer is not in gives way to the customer's first group.
            IF v_group IS NULL OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomerDetail d
                                               WHERE d.Company = v_company AND d.RefCustomer = v_customer
                                                 AND d.RefGroup = v_group) THEN
                SELECT min(d.RefGroup) INTO v_group FROM Sal.Tbl_GroupCustomerDetail d
                 WHERE d.Company = v_company AND d.RefCustomer = v_customer;
            END IF;
            v_seller := NULL;
            IF coalesce(btrim(v_last ->> 'SellerCode'), '') <> '' THEN
                SELECT s.RecNo INTO v_seller FROM Sal.Tbl_DefineSeller s
                 WHERE s.Company = v_company AND s.SellerCode = btrim(v_last ->> 'SellerCode');
            END IF;
            v_project := NULL;
            IF coalesce(btrim(v_last ->> 'CodeProject'), '') <> '' THEN
                SELECT p.RecNo INTO v_project FROM Tbl_Acc_DefineProject p
                 WHERE p.Company = v_company AND p.CodeProject = btrim(v_last ->> 'CodeProject');
            END IF;

            FOR v_row IN SELECT r.value AS v, r.ordinality::integer AS pos
                           FROM jsonb_array_elements(v_doc.Rows) WITH ORDINALITY r ORDER BY r.ordinality
            LOOP
                v_row_errors := '{}';
                v_sheet_rows := v_sheet_rows || coalesce(nullif(v_row.v ->> 'Row', '')::integer, 0);
                -- Number cells: empty is 0, anything but a plain number refuses the row.
                IF EXISTS (SELECT 1 FROM unnest(ARRAY['KindOfService', 'RNScruple', 'Qty', 'Rate', 'CurRate',
                                                      'CurEqualRate', 'PreAmount']) k
                            WHERE coalesce(btrim(v_row.v ->> k), '') !~ '^(-?[0-9]+(\.[0-9]+)?)?$') THEN
                    v_errors := v_errors || jsonb_build_object(
                        'row', v_row.v -> 'Row', 'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate,
                        'text', 'مقدار عددی نامعتبر است');
                    CONTINUE;
                END IF;
                v_kind := coalesce(nullif(btrim(v_row.v ->> 'KindOfService'), '')::numeric, 0)::integer;
                v_qty := coalesce(nullif(btrim(v_row.v ->> 'Qty'), '')::numeric, 0);
                v_rate := coalesce(nullif(btrim(v_row.v ->> 'Rate'), '')::numeric, 0);
                SELECT o.RecNo, o.RNScruple, o.RNSecScruple, o.Each, o.Equal INTO v_item
                  FROM Sal.View_ObjectsAndServicesNew o
                 WHERE o.Company = v_company AND o.KindOfService = v_kind
                   AND o.CodeObject = btrim(v_row.v ->> 'CodeObject');
                v_barcode := NULL;
                IF coalesce(btrim(v_row.v ->> 'BarCode'), '') <> '' THEN
                    IF v_item.RecNo IS NULL AND v_kind = 1 THEN
                        SELECT o.RecNo, o.RNScruple, o.RNSecScruple, o.Each, o.Equal INTO v_item
                          FROM Tbl_Clr_ObjectBarCode b
                          JOIN Sal.View_ObjectsAndServicesNew o ON o.Company = b.Company AND o.RecNo = b.RNObject
                                                                AND o.KindOfService = 1
                         WHERE b.Company = v_company AND b.BarCode = btrim(v_row.v ->> 'BarCode')
                         ORDER BY b.Priority LIMIT 1;
                    END IF;
                END IF;
                v_unit := CASE WHEN coalesce(nullif(btrim(v_row.v ->> 'RNScruple'), '')::numeric, 0) = 2
                               THEN v_item.RNSecScruple ELSE v_item.RNScruple END;
                IF coalesce(btrim(v_row.v ->> 'BarCode'), '') <> '' THEN
                    SELECT b.RecNo INTO v_barcode FROM Tbl_Clr_ObjectBarCode b
                     WHERE b.Company = v_company AND b.RNObject = v_item.RecNo AND b.RNScruple = v_unit
                       AND b.BarCode = btrim(v_row.v ->> 'BarCode');
                END IF;
                IF v_unit IS NOT DISTINCT FROM v_item.RNScruple THEN
                    v_pri := v_qty;
                    v_for := CASE WHEN v_item.RNSecScruple IS NOT NULL AND coalesce(v_item.Each, 0) <> 0
                                  THEN round(v_qty * v_item.Equal / v_item.Each, 6) ELSE 0 END;
                ELSE
                    v_for := v_qty;
                    v_pri := CASE WHEN coalesce(v_item.Equal, 0) <> 0
                                  THEN round(v_qty * v_item.Each / v_item.Equal, 6) ELSE 0 END;
                END IF;
                v_cellar := NULL;
                IF coalesce(btrim(v_row.v ->> 'CodeCellar'), '') <> '' THEN
                    SELECT c.RecNo INTO v_cellar FROM Tbl_Clr_DefineCellar c
                     WHERE c.Company = v_company AND c.CodeCellar = btrim(v_row.v ->> 'CodeCellar');
                END IF;
                v_doc_cellar := coalesce(v_doc_cellar, v_cellar);
                SELECT c.RecNo INTO v_centre FROM Sal.Tbl_DefineSaleCenter c
                 WHERE c.Company = v_company AND c.SaleCenterCode = btrim(v_row.v ->> 'SaleCenterCode');
                SELECT m.RecNo INTO v_method FROM Sal.Tbl_DefineSaleMethod m
                 WHERE m.Company = v_company AND m.MethodCode = btrim(v_row.v ->> 'SaleMethodCode');
                SELECT s.RecNo INTO v_site FROM Sal.Tbl_DefineDeliverySite s
                 WHERE s.Company = v_company AND s.SiteCode = btrim(v_row.v ->> 'DeliverySiteCode');
                v_valuta := NULL;
                IF coalesce(btrim(v_row.v ->> 'CodeValuta'), '') <> '' THEN
                    SELECT a.RecNo INTO v_valuta FROM Tbl_Acc_DefineValuta a
                     WHERE a.Company = v_company
                       AND (lower(btrim(a.NameValuta)) = lower(btrim(v_row.v ->> 'CodeValuta'))
                            OR a.CodeFormal = btrim(v_row.v ->> 'CodeValuta'))
                     ORDER BY a.RecNo LIMIT 1;
                END IF;

                IF v_qty = 0 THEN v_row_errors := v_row_errors || 'مقدار وارد نشده '::text; END IF;
                IF v_rate < 0 THEN v_row_errors := v_row_errors || 'نرخ وارد نشده '::text; END IF;
                IF v_kind NOT IN (1, 2) THEN v_row_errors := v_row_errors || ' توع خدمات  نامعتبر است '::text; END IF;
                IF v_item.RecNo IS NULL OR v_unit IS NULL THEN
                    v_row_errors := v_row_errors || ' کالا/خدمات نامعتبر است '::text;
                END IF;
                IF coalesce(btrim(v_row.v ->> 'BarCode'), '') <> '' AND v_barcode IS NULL THEN
                    v_row_errors := v_row_errors || ' بارکد کالا نامعتبر است '::text;
                END IF;
                IF coalesce(f.Cellar, 0) = 1 AND v_kind = 1 AND v_cellar IS NULL THEN
                    v_row_errors := v_row_errors || ' انبار نامعتبر است '::text;
                END IF;
                IF v_site IS NULL THEN v_row_errors := v_row_errors || ' مکان تحویل نامعتبر است '::text; END IF;
                IF v_method IS NULL THEN v_row_errors := v_row_errors || ' نحوه فروش نامعتبر است '::text; END IF;
                IF v_centre IS NULL THEN v_row_errors := v_row_errors || ' مرکز فروش نامعتبر است '::text; END IF;
                IF coalesce(btrim(v_row.v ->> 'CodeProject'), '') <> '' AND v_project IS NULL THEN
                    v_row_errors := v_row_errors || ' فعالیت نامعتبر است '::text;
                END IF;
                IF coalesce(btrim(v_row.v ->> 'SellerCode'), '') <> '' AND v_seller IS NULL THEN
                    v_row_errors := v_row_errors || ' واسط فروش نامعتبر است '::text;
                END IF;
                IF coalesce(btrim(v_row.v ->> 'CodeValuta'), '') <> '' AND v_valuta IS NULL THEN
                    v_row_errors := v_row_errors || ' ارز نامعتبر است '::text;
                END IF;
                IF p_origin = 'transfer' AND jsonb_typeof(v_row.v -> 'Factors') = 'array' THEN
                    FOR v_factor IN
                        SELECT b.RecNo, b.IndexDocumentUse, b.IndexAmountType, e.value ->> 'Amount' AS Amount,
                               coalesce(e.value ->> 'IsChange', '0') = '1' AS IsChange
                          FROM jsonb_array_elements(v_row.v -> 'Factors') e
                          LEFT JOIN Sal.Tbl_DefineBelong b
                                 ON b.Company = v_company AND b.BelongCode = btrim(e.value ->> 'BelongCode')
                    LOOP
                        IF v_factor.RecNo IS NULL THEN
                            v_row_errors := v_row_errors || format(
                                ' ذخیره ردیف "%s"سند شماره        "%s" به دلیل عدم وجود"%s" امکان پذیر نیست.',
                                v_row.pos, v_doc.DocumentNo, ' عامل فروش');
                        ELSIF coalesce(btrim(v_factor.Amount), '') !~ '^(-?[0-9]+(\.[0-9]+)?)?$' THEN
                            v_row_errors := v_row_errors || 'مقدار عددی نامعتبر است'::text;
                        ELSE
                            IF v_factor.IndexDocumentUse = 2 THEN
                                v_choices := v_choices || jsonb_build_object('Belong', v_factor.RecNo);
                            END IF;
                            -- A definitive factor here takes no parameter by hand: its tier values it.
                            IF v_factor.IsChange AND v_factor.IndexAmountType = 2 THEN
                                v_choices := v_choices || jsonb_build_object(
                                    'Belong', v_factor.RecNo, 'Key', v_row.pos,
                                    'Parameter', coalesce(nullif(btrim(v_factor.Amount), '')::numeric, 0));
                            END IF;
                        END IF;
                    END LOOP;
                END IF;
                IF cardinality(v_row_errors) > 0 THEN
                    v_errors := v_errors || jsonb_build_object(
                        'row', v_row.v -> 'Row', 'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate,
                        'text', array_to_string(v_row_errors, ''));
                    CONTINUE;
                END IF;
                -- A row without a price takes the declared one.
                v_price_rate := NULL;
                v_price_row := NULL;
                IF v_rate < 1 THEN
                    SELECT p.DRecNo, p.Rate INTO v_price_row, v_price_rate
                      FROM Sal.Fun_SalePrice(v_kind, v_item.RecNo, v_unit, v_qty, v_doc.DocumentDate, v_customer,
                                             v_group, v_centre, v_method, p_process,
                                             coalesce(v_valuta, (SELECT a.RecNo FROM Tbl_Acc_DefineValuta a
                                                                  WHERE a.Company = v_company AND a.CodeValuta = 1
                                                                  ORDER BY a.RecNo LIMIT 1))) p
                     LIMIT 1;
                END IF;
                v_lines := v_lines || jsonb_strip_nulls(jsonb_build_object(
                    'Row', v_row.pos, 'DRefServiceName', v_kind, 'RNObject', v_item.RecNo, 'RNScruple', v_unit,
                    'RNBarCode', v_barcode, 'RNCellar', CASE WHEN v_kind = 1 THEN v_cellar END,
                    'Qty', v_qty, 'PriQty', v_pri, 'ForQty', v_for,
                    'Rate', coalesce(v_price_rate, v_rate), 'RefSalePrice', v_price_row, 'RNValuta', v_valuta,
                    'CurRate', coalesce(nullif(btrim(v_row.v ->> 'CurRate'), '')::numeric, 0),
                    'CurEqualRate', coalesce(nullif(btrim(v_row.v ->> 'CurEqualRate'), '')::numeric, 0),
                    'DRefSaleCenter', v_centre, 'DRefSaleMethod', v_method, 'DRefDeliverySite', v_site,
                    'DRefProject', v_project, 'DRefSeller', v_seller, 'Des', v_row.v ->> 'Des'));
            END LOOP;
            IF jsonb_array_length(v_lines) < jsonb_array_length(v_doc.Rows) THEN
                CONTINUE;
            END IF;

            v_message := CASE
                WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_doc.DocumentDate), false)
                    THEN 'تاریخ وارد شده نامعتبر است.'
                WHEN v_year IS NULL OR v_doc.DocumentDate COLLATE "C" < v_year.StartFiscalYear COLLATE "C"
                     OR v_doc.DocumentDate COLLATE "C" > v_year.EndFiscalYear COLLATE "C"
                    THEN 'تاریخ ورودی باید در محدوده سال مالی باشد.'
                WHEN v_customer IS NULL THEN 'در سند شماره ' || v_doc.DocumentNo || ' مشتری وارد نشده'
                WHEN v_group IS NULL THEN 'گروه مشتری نامعتبر است'
                WHEN v_doc.DocumentNo !~ '^[0-9]{1,9}$' THEN 'شماره در محدوده تعريف شده نمي باشد.'
            END;
            IF v_message IS NULL THEN
                v_number := v_doc.DocumentNo::integer;
                v_key := CASE WHEN p_origin = 'xlsx'
                              THEN concat_ws('/', p_form, p_process, p_fiscal_year, v_number, v_doc.DocumentDate)
                              ELSE v_doc.SourceKey END;
                IF v_key = '' OR length(v_key) > 200 THEN
                    RAISE EXCEPTION 'a transferred document needs its source' USING ERRCODE = 'invalid_parameter_value';
                END IF;
                -- Two imports of the same document at once: the second waits here and then finds the first's.
                PERFORM pg_advisory_xact_lock(hashtext('Sal.Tbl_DocumentOrigin'),
                                              hashtext(concat_ws('|', v_company, p_origin, v_key)));
                IF EXISTS (SELECT 1 FROM Sal.Tbl_DocumentOrigin o
                            WHERE o.Company = v_company AND o.Origin = p_origin AND o.SourceKey = v_key) THEN
                    IF p_origin = 'transfer' THEN
                        v_skipped := v_skipped || jsonb_build_object(
                            'row', v_last -> 'Row', 'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate,
                            'text', format('امکان ایجاد سند شماره "%s" به دلیل تکراری بودن وجود ندارد.',
                                           v_doc.DocumentNo));
                        CONTINUE;
                    END IF;
                    v_message := 'این سند قبلا از اکسل وارد شده است';
                END IF;
            END IF;
            IF v_message IS NOT NULL THEN
                v_errors := v_errors || jsonb_build_object(
                    'row', v_last -> 'Row', 'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate,
                    'text', v_message);
                CONTINUE;
            END IF;

            v_header := jsonb_strip_nulls(jsonb_build_object(
                'RecNo', 0, 'FiscalYear', p_fiscal_year, 'DocumentDate', v_doc.DocumentDate,
                'RefForm', p_form, 'RefProcess', p_process, 'RefCustomer', v_customer, 'RefGroupCustomer', v_group,
                'RefSeller', v_seller, 'RefProject', v_project, 'RefCellar', v_doc_cellar,
                'RefSaleCenter', (v_lines -> -1) -> 'DRefSaleCenter', 'RefSaleMethod', (v_lines -> -1) -> 'DRefSaleMethod',
                'RefDeliverySite', (v_lines -> -1) -> 'DRefDeliverySite', 'IndexRcptMethod', 1,
                'DocumentNo', CASE WHEN coalesce(n.Automatic, 0) = 0 THEN v_number ELSE 0 END,
                'PreAmount', (SELECT max(coalesce(nullif(btrim(r ->> 'PreAmount'), '')::numeric, 0))
                                FROM jsonb_array_elements(v_doc.Rows) r),
                'Accept', jsonb_build_array('ZeroPrice', 'ZeroCurPrice', 'RepeatedItem')));
            BEGIN
                v_result := Sal.SP_SaveDocument(v_header, v_lines,
                                                (SELECT jsonb_agg(DISTINCT c) FROM jsonb_array_elements(v_choices) c));
                INSERT INTO Sal.Tbl_DocumentOrigin (Company, Origin, SourceKey, RefRecNo)
                VALUES (v_company, p_origin, v_key, (v_result ->> 'recno')::integer);
                v_saved := v_saved || jsonb_build_object('recno', (v_result ->> 'recno')::integer,
                                                         'finalno', v_result ->> 'finalno');
            EXCEPTION WHEN SQLSTATE 'TS001' THEN
                GET STACKED DIAGNOSTICS v_message = MESSAGE_TEXT, v_detail = PG_EXCEPTION_DETAIL;
                v_line := coalesce((nullif(v_detail, '')::jsonb ->> 'line')::integer, 0);
                v_errors := v_errors || jsonb_build_object(
                    'row', CASE WHEN v_line BETWEEN 1 AND cardinality(v_sheet_rows) THEN v_sheet_rows[v_line]
                                ELSE (v_last ->> 'Row')::integer END,
                    'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate, 'text', v_message);
            END;
        END LOOP;
        IF jsonb_array_length(v_errors) > 0 THEN
            RAISE EXCEPTION 'refused' USING ERRCODE = 'TS002';
        END IF;
    EXCEPTION WHEN SQLSTATE 'TS002' THEN
        -- Whatever was saved before a refusal goes back with it: the workbook is taken whole or not at all.
        v_saved := '[]';
        v_skipped := '[]';
    END;
    RETURN jsonb_build_object('saved', v_saved, 'errors', v_errors, 'skipped', v_skipped);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveDocumentFromExcell(integer, integer, text, jsonb, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveDocumentFromExcell(integer, integer, text, jsonb, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveDocumentFromExcell IS
    'Makes sale documents of a form and process from a workbook''s rows through Sal.SP_SaveDocument, all or none, each workbook document once; returns the saved documents or every refusal with its sheet row. Called by SaleImport::fImport.';
