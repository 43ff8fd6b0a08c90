-- New service purchase documents of one kind from a workbook's rows or a transfer file's, in the caller's
-- transaction. The rows of one document number and date are one document (a transfer file's: one sender's
-- document); every reference is found by its code in the session's company and each document goes through
-- the service purchase save (dbo.SP_Buy_SaveDocument: rights, header and row checks, number, keys from the
-- key counter, prices). A row is data only: its cells reach no statement but as values.
-- - a workbook: each document on its own (a subtransaction), so a refused document leaves the others
--   saved; every refused row is named with its sheet row. A document taken before from a workbook of the
--   same kind, year, number and date (dbo.Tbl_Buy_DocumentOrigin) is refused.
-- - a transfer file (p_origin 'transfer', rows with "SourceKey": the sending server and its document): every
--   row's references are checked first, and one unknown refuses the whole file before anything is written;
--   a document received before from the same sender is passed over and named in "skipped". The rest of a
--   row's actual price the file carries (discounts, carriage, other costs, prepayment, duty, the currency
--   by name or code with its amount and rate, the supplier's invoice number, an invoice date other than
--   the document's) is priced after the
--   save through the pricing's own step (dbo.SP_Buy_SavePrice: right 2106, its checks), within the
--   document's subtransaction, so a price it refuses keeps the document out with the reason. A workbook
--   row carrying them is refused: they belong to pricing.
-- The origin is checked under an advisory lock of its key, so two imports of one document take turns.
-- Right 2102 (new service purchase documents) is asked first.
-- p_rows: [{"Row", "DocumentNo", "DocumentDate", "FormalCode", "StateFormal", "GroupFormal",
--   "CostCenterCode", "GroupCostCenter", "ProjectCode", "GroupProject", "ServiceCode", "Qty", "Des", "Rate",
--   "Amount", "Discount", "DiscountPercent", "Other", "Tax", "Toll", "CurRate", "CurAmount", "CurEqualRate",
--   "Valuta", "NoDetection", "DateDetection"; a transfer file's also "CostCarry", "Prepayment", "FactorNo",
--   "FactorDate"}], every value as text.
-- Result: {"saved": [{"recno", "documentno", "row"}], "errors": [{"row", "documentno", "documentdate",
-- "text"}], "skipped": [...]}.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_SaveDocumentFromExcell(p_kind integer, p_fiscal_year text, p_rows jsonb,
                                                             p_origin text DEFAULT 'xlsx')
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_numbers constant text[] := ARRAY['DocumentNo', 'StateFormal', 'GroupFormal', 'GroupCostCenter',
                                       'GroupProject', 'Qty', 'Rate', 'Amount', 'Discount', 'DiscountPercent',
                                       'Other', 'Tax', 'Toll', 'CurRate', 'CurAmount', 'CurEqualRate',
                                       'CostCarry', 'Prepayment'];
    c_unread constant text[] := ARRAY['Discount', 'DiscountPercent', 'Other', 'Toll', 'CurRate', 'CurAmount',
                                      'CurEqualRate', 'CostCarry', 'Prepayment'];
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_docs jsonb := '[]';
    v_doc record;
    v_row record;
    v_errors jsonb := '[]';
    v_doc_errors jsonb;
    v_saved jsonb := '[]';
    v_skipped jsonb := '[]';
    v_texts text;
    v_lines jsonb;
    v_sheet_rows integer[];
    v_header jsonb;
    v_result record;
    v_key text;
    v_first jsonb;
    v_formal integer;
    v_group_formal integer;
    v_centre integer;
    v_group_centre integer;
    v_project integer;
    v_group_project integer;
    v_service record;
    v_message text;
    v_detail text;
    v_line integer;
    v_pass integer;
    v_valuta integer;
    v_prices jsonb;
    v_price record;
BEGIN
    IF p_origin IS NULL OR p_origin NOT IN ('xlsx', 'transfer') THEN
        RAISE EXCEPTION 'unknown origin' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF jsonb_typeof(p_rows) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'rows must be an array' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_kind IS NULL OR p_kind NOT IN (1013, 1014, 1016, 1017, 1091, 1092) THEN
        RAISE EXCEPTION 'نوع سند خرید خدمات نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight(2102);
    -- Number cells in Persian or Arabic digits, with thousands separators, read as plain numbers.
    p_rows := (SELECT coalesce(jsonb_agg(r.value || (SELECT jsonb_object_agg(k, translate(btrim(coalesce(r.value ->> k, '')),
                                                        '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩٫,٬', '01234567890123456789.'))
                                                       FROM unnest(c_numbers) k)
                                        ORDER BY r.ordinality), '[]')
                 FROM jsonb_array_elements(p_rows) WITH ORDINALITY r
                WHERE jsonb_typeof(r.value) = 'object');

    -- Pass 1 finds every reference and names every bad row; pass 2 saves. A transfer file with any bad row
    -- stops after pass 1, so it is refused whole.
    FOR v_pass IN 1..2 LOOP
        EXIT WHEN v_pass = 2 AND p_origin = 'transfer' AND jsonb_array_length(v_errors) > 0;
        FOR v_doc IN
            SELECT btrim(coalesce(r.value ->> 'DocumentNo', '')) AS DocumentNo,
                   btrim(coalesce(r.value ->> 'DocumentDate', '')) AS DocumentDate,
                   CASE WHEN p_origin = 'transfer' THEN coalesce(r.value ->> 'SourceKey', '') END AS SourceKey,
                   jsonb_agg(r.value ORDER BY r.ordinality) AS Rows
              FROM jsonb_array_elements(p_rows) WITH ORDINALITY r
             GROUP BY 1, 2, 3
             ORDER BY min(r.ordinality)
        LOOP
            v_doc_errors := '[]';
            v_lines := '[]';
            v_prices := '[]';
            v_sheet_rows := '{}';
            v_first := v_doc.Rows -> 0;
            v_header := NULL;
            FOR v_row IN SELECT r.value AS v FROM jsonb_array_elements(v_doc.Rows) WITH ORDINALITY r ORDER BY r.ordinality
            LOOP
                v_texts := '';
                v_sheet_rows := v_sheet_rows || coalesce((v_row.v ->> 'Row')::integer, 0);
                IF EXISTS (SELECT 1 FROM unnest(c_numbers) k
                            WHERE coalesce(v_row.v ->> k, '') !~ '^(-?[0-9]+(\.[0-9]+)?)?$') THEN
                    v_doc_errors := v_doc_errors || jsonb_build_object(
                        'row', v_row.v -> 'Row', 'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate,
                        'text', 'مقدار عددی نامعتبر است');
                    CONTINUE;
                END IF;
                v_formal := NULL;
                IF btrim(coalesce(v_row.v ->> 'FormalCode', '')) <> '' THEN
                    SELECT f.RecNo INTO v_formal FROM View_Acc_ListFormal f
                     WHERE f.Company = v_company AND f.CodeFormal = btrim(v_row.v ->> 'FormalCode') AND f.Active = 1
                       AND (coalesce(nullif(v_row.v ->> 'StateFormal', '')::numeric, 0) = 0
                            OR f.StateFormal = (v_row.v ->> 'StateFormal')::numeric)
                     ORDER BY f.RecNo LIMIT 1;
                    IF v_formal IS NULL THEN v_texts := v_texts || ' تفصیلی نامعتبر است '; END IF;
                END IF;
                v_centre := NULL;
                IF btrim(coalesce(v_row.v ->> 'CostCenterCode', '')) <> '' THEN
                    SELECT c.RecNo INTO v_centre FROM Tbl_Acc_DefineCostCenter c
                     WHERE c.Company = v_company AND c.CodeCostCenter = btrim(v_row.v ->> 'CostCenterCode')
                     ORDER BY c.RecNo LIMIT 1;
                    IF v_centre IS NULL THEN v_texts := v_texts || ' مرکز مسئولیت نامعتبر است '; END IF;
                END IF;
                v_project := NULL;
                IF btrim(coalesce(v_row.v ->> 'ProjectCode', '')) <> '' THEN
                    SELECT p.RecNo INTO v_project FROM Tbl_Acc_DefineProject p
                     WHERE p.Company = v_company AND p.CodeProject = btrim(v_row.v ->> 'ProjectCode')
                     ORDER BY p.RecNo LIMIT 1;
                    IF v_project IS NULL THEN v_texts := v_texts || ' فعالیت نامعتبر است '; END IF;
                END IF;
                v_group_formal := nullif(coalesce(nullif(v_row.v ->> 'GroupFormal', ''), '0')::numeric, 0)::integer;
                IF v_group_formal IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineGroupFormal g
                                                               WHERE g.Company = v_company AND g.RecNo = v_group_formal) THEN
                    v_texts := v_texts || ' گروه تفصیلی نامعتبر است ';
                END IF;
                v_group_centre := nullif(coalesce(nullif(v_row.v ->> 'GroupCostCenter', ''), '0')::numeric, 0)::integer;
                IF v_group_centre IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineGroupFormal g
                                                               WHERE g.Company = v_company AND g.RecNo = v_group_centre) THEN
                    v_texts := v_texts || ' گروه مرکز مسئولیت نامعتبر است ';
                END IF;
                v_group_project := nullif(coalesce(nullif(v_row.v ->> 'GroupProject', ''), '0')::numeric, 0)::integer;
                IF v_group_project IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineGroupFormal g
                                                                WHERE g.Company = v_company AND g.RecNo = v_group_project) THEN
                    v_texts := v_texts || ' گروه فعالیت نامعتبر است ';
                END IF;
                SELECT s.RecNo, s.RNScruple INTO v_service FROM Sal.Tbl_DefineService s
                 WHERE s.Company = v_company AND s.ServiceCode = btrim(coalesce(v_row.v ->> 'ServiceCode', ''));
                IF v_service.RecNo IS NULL THEN v_texts := v_texts || ' خدمت نامعتبر است '; END IF;
                -- Discounts, other costs, toll and currency figures are the pricing window's: a workbook row that
                -- carries them is refused rather than saved without them; a transfer file's row is priced with them.
                IF p_origin = 'xlsx'
                   AND (EXISTS (SELECT 1 FROM unnest(c_unread) k WHERE coalesce(nullif(v_row.v ->> k, '')::numeric, 0) <> 0)
                        OR btrim(coalesce(v_row.v ->> 'Valuta', '')) <> '') THEN
                    v_texts := v_texts || ' تخفیف، سایر هزینه ها، عوارض و مبالغ ارزی از فایل پذیرفته نمی شود ';
                END IF;
                v_valuta := NULL;
                IF p_origin = 'transfer' AND btrim(coalesce(v_row.v ->> 'Valuta', '')) <> '' THEN
                    SELECT v.RecNo INTO v_valuta FROM Tbl_Acc_DefineValuta v
                     WHERE v.Company = v_company
                       AND (v.NameValuta = btrim(v_row.v ->> 'Valuta') OR v.CodeFormal = btrim(v_row.v ->> 'Valuta'))
                     ORDER BY (v.NameValuta = btrim(v_row.v ->> 'Valuta')) DESC, v.RecNo LIMIT 1;
                    IF v_valuta IS NULL THEN v_texts := v_texts || ' ارز نامعتبر است '; END IF;
                END IF;
                -- One document, one tracking number and date.
                IF (btrim(coalesce(v_row.v ->> 'NoDetection', '')), btrim(coalesce(v_row.v ->> 'DateDetection', '')))
                   IS DISTINCT FROM (btrim(coalesce(v_first ->> 'NoDetection', '')),
                                     btrim(coalesce(v_first ->> 'DateDetection', ''))) THEN
                    v_texts := v_texts || ' شماره و تاریخ پیگیری ردیف های یک سند باید یکسان باشد ';
                END IF;
                IF v_texts <> '' THEN
                    v_doc_errors := v_doc_errors || jsonb_build_object(
                        'row', v_row.v -> 'Row', 'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate,
                        'text', btrim(v_texts));
                    CONTINUE;
                END IF;
                -- The header takes the first party, cost centre and activity its rows name.
                v_header := coalesce(v_header, '{}') || jsonb_strip_nulls(jsonb_build_object(
                    'RNFormal', CASE WHEN v_header ->> 'RNFormal' IS NULL THEN v_formal END,
                    'RNGroupFormal', CASE WHEN v_header ->> 'RNFormal' IS NULL AND v_formal IS NOT NULL THEN v_group_formal END,
                    'RNCostCenter', CASE WHEN v_header ->> 'RNCostCenter' IS NULL THEN v_centre END,
                    'RNGroupCostFormal', CASE WHEN v_header ->> 'RNCostCenter' IS NULL AND v_centre IS NOT NULL THEN v_group_centre END,
                    'RNProject', CASE WHEN v_header ->> 'RNProject' IS NULL THEN v_project END,
                    'RNGroupProjectFormal', CASE WHEN v_header ->> 'RNProject' IS NULL AND v_project IS NOT NULL THEN v_group_project END));
                v_lines := v_lines || jsonb_strip_nulls(jsonb_build_object(
                    'DRecNo', 0, 'RNObject', v_service.RecNo, 'RNScruple', v_service.RNScruple,
                    'Value', coalesce(nullif(v_row.v ->> 'Qty', ''), '0'),
                    'PriValue', coalesce(nullif(v_row.v ->> 'Qty', ''), '0'),
                    'ForValue', coalesce(nullif(v_row.v ->> 'Qty', ''), '0'),
                    'RNFormal', v_formal, 'DRNGroupFormal', v_group_formal, 'RNCostCenter', v_centre,
                    'DRNGroupCostFormal', v_group_centre, 'RNProject', v_project, 'DRNGroupProjectFormal', v_group_project,
                    'Des', v_row.v ->> 'Des', 'RateActual', nullif(v_row.v ->> 'Rate', ''),
                    'TotRepair', nullif(v_row.v ->> 'Amount', ''), 'RateRepair', nullif(v_row.v ->> 'Tax', '')));
                v_prices := v_prices || CASE
                    WHEN p_origin = 'transfer'
                         AND (EXISTS (SELECT 1 FROM unnest(c_unread) k
                                       WHERE coalesce(nullif(v_row.v ->> k, '')::numeric, 0) <> 0)
                              OR v_valuta IS NOT NULL
                              OR btrim(coalesce(v_row.v ->> 'FactorNo', '')) <> ''
                              OR btrim(coalesce(v_row.v ->> 'FactorDate', '')) NOT IN ('', v_doc.DocumentDate))
                    THEN jsonb_build_array(jsonb_build_object(
                        'ratefactor', nullif(v_row.v ->> 'Rate', ''), 'totfactor', nullif(v_row.v ->> 'Amount', ''),
                        'tax', nullif(v_row.v ->> 'Tax', ''), 'rialdiscount', nullif(v_row.v ->> 'Discount', ''),
                        'centdiscount', nullif(v_row.v ->> 'DiscountPercent', ''),
                        'costcarry', nullif(v_row.v ->> 'CostCarry', ''), 'other', nullif(v_row.v ->> 'Other', ''),
                        'prepayment', nullif(v_row.v ->> 'Prepayment', ''), 'toll', nullif(v_row.v ->> 'Toll', ''),
                        'refvaluta', v_valuta, 'sumtotvaluta', nullif(v_row.v ->> 'CurAmount', ''),
                        'valuta_rate', nullif(v_row.v ->> 'CurEqualRate', ''),
                        'factorno', nullif(btrim(coalesce(v_row.v ->> 'FactorNo', '')), ''),
                        'factordate', coalesce(nullif(btrim(coalesce(v_row.v ->> 'FactorDate', '')), ''),
                                               v_doc.DocumentDate)))
                    ELSE '[null]'::jsonb END;
            END LOOP;
            IF v_pass = 1 THEN
                v_errors := v_errors || v_doc_errors;
                CONTINUE;
            END IF;
            -- Pass 2: a workbook document with a bad row is not made (its rows were named in pass 1).
            CONTINUE WHEN jsonb_array_length(v_doc_errors) > 0;

            v_message := CASE
                WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_doc.DocumentDate), false)
                    THEN 'تاریخ وارد شده نامعتبر است.'
                WHEN v_doc.DocumentNo !~ '^[0-9]{1,9}$' THEN 'شماره در محدوده تعريف شده نمي باشد.'
            END;
            IF v_message IS NULL THEN
                v_key := CASE WHEN p_origin = 'xlsx'
                              THEN concat_ws('/', p_kind, p_fiscal_year, v_doc.DocumentNo::integer, v_doc.DocumentDate)
                              ELSE v_doc.SourceKey END;
                IF v_key = '' OR length(v_key) > 200 THEN
                    RAISE EXCEPTION 'a transferred document needs its source' USING ERRCODE = 'invalid_parameter_value';
                END IF;
                -- Two imports of the same document at once: the second waits here and then finds the first's.
                PERFORM pg_advisory_xact_lock(hashtext('dbo.Tbl_Buy_DocumentOrigin'),
                                              hashtext(concat_ws('|', v_company, p_origin, v_key)));
                IF EXISTS (SELECT 1 FROM Tbl_Buy_DocumentOrigin o
                            WHERE o.Company = v_company AND o.Origin = p_origin AND o.SourceKey = v_key) THEN
                    IF p_origin = 'transfer' THEN
                        v_skipped := v_skipped || jsonb_build_object(
                            'row', v_first -> 'Row', 'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate,
                            'text', format('امکان ویرایش سند شماره "%s " به تاریخ "%s " وجود ندارد.',
                                           v_doc.DocumentNo, v_doc.DocumentDate));
                        CONTINUE;
                    END IF;
                    v_message := 'این سند قبلا از اکسل وارد شده است';
                END IF;
            END IF;
            IF v_message IS NOT NULL THEN
                v_errors := v_errors || jsonb_build_object(
                    'row', v_first -> 'Row', 'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate,
                    'text', v_message);
                CONTINUE;
            END IF;
            v_header := coalesce(v_header, '{}') || jsonb_build_object(
                'RecNo', 0, 'IndexDocument', p_kind, 'FiscalYear', p_fiscal_year, 'DocumentDate', v_doc.DocumentDate,
                'DocumentNo', v_doc.DocumentNo::integer, 'IndexBase', 1000, 'IndexState', 1,
                'NoDetection', nullif(btrim(coalesce(v_first ->> 'NoDetection', '')), ''),
                'DateDetection', nullif(btrim(coalesce(v_first ->> 'DateDetection', '')), ''),
                'orders', '[]'::jsonb);
            -- Each document on its own: a refusal takes back only its own writes.
            BEGIN
                SELECT * INTO v_result FROM dbo.SP_Buy_SaveDocument(v_header, v_lines);
                -- The rest of a received row's price, by the pricing's step on the row the save numbered.
                FOR v_price IN SELECT d.DRecNo, p.Figures,
                                      (SELECT x.RecNo FROM Tbl_Buy_DetailPrice x
                                        WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2
                                        ORDER BY x.Priority DESC, x.RecNo DESC LIMIT 1) AS PriceRecNo
                                 FROM jsonb_array_elements(v_prices) WITH ORDINALITY p(Figures, n)
                                 JOIN Tbl_Buy_DetailDocument d ON d.Company = v_company
                                                              AND d.RefRecNo = v_result.RecNo AND d.Row = p.n
                                WHERE jsonb_typeof(p.Figures) = 'object' ORDER BY p.n
                LOOP
                    PERFORM dbo.SP_Buy_SavePrice(v_price.DRecNo,
                                                 (SELECT h.IndexState FROM Tbl_Buy_HeadDocument h
                                                   WHERE h.Company = v_company AND h.RecNo = v_result.RecNo),
                                                 v_price.Figures || jsonb_build_object('recno', coalesce(v_price.PriceRecNo, 0)));
                END LOOP;
                INSERT INTO Tbl_Buy_DocumentOrigin (Company, Origin, SourceKey, RefRecNo)
                VALUES (v_company, p_origin, v_key, v_result.RecNo);
                v_saved := v_saved || jsonb_build_object('recno', v_result.RecNo, 'documentno', v_result.DocumentNo,
                                                         'row', v_first -> 'Row');
            EXCEPTION WHEN SQLSTATE 'TL001' OR check_violation OR raise_exception OR no_data_found
                           OR integrity_constraint_violation OR data_exception OR insufficient_privilege THEN
                GET STACKED DIAGNOSTICS v_message = MESSAGE_TEXT, v_detail = PG_EXCEPTION_DETAIL;
                v_line := CASE WHEN coalesce(v_detail, '') ~ '^[0-9]{1,6}$' THEN v_detail::integer END;
                v_errors := v_errors || jsonb_build_object(
                    'row', CASE WHEN v_line BETWEEN 1 AND cardinality(v_sheet_rows) THEN v_sheet_rows[v_line]
                                ELSE (v_first ->> 'Row')::integer END,
                    'documentno', v_doc.DocumentNo, 'documentdate', v_doc.DocumentDate, 'text', v_message);
            END;
        END LOOP;
    END LOOP;
    RETURN jsonb_build_object('saved', v_saved, 'errors', v_errors, 'skipped', v_skipped);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveDocumentFromExcell(integer, text, jsonb, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveDocumentFromExcell(integer, text, jsonb, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveDocumentFromExcell IS
    'Makes service purchase documents of a kind from a workbook''s or a transfer file''s rows through dbo.SP_Buy_SaveDocument, each document once; a workbook document by document, a transfer file refused whole on an unknown reference. Called by BuyImport::fImport.';
