-- Saves a purchase invoice (warehouse document kind 1169), header, rows and the rows' invoice prices, in the
-- caller's transaction, in one call: the warehouse document save does the checks of the whole invoice and of
-- every row (codes 2-20, among them 8, the number once per fiscal year, kind and warehouse, and 9, its
-- range; repeated rows, 113 for an item made by a formula; the open quantity of every base row under its
-- lock), numbers it last under its series' lock and writes header and rows with keys from the session's key
-- blocks (dbo.SP_Clr_SaveDocument). Around it, the invoice's own rules:
-- - a company without any warehouse gets its services warehouse («انبار خدمات») on an invoice naming none
--   (the warehouse save's, as for the foreign-order kinds);
-- - a stored invoice that is frozen (dbo.Fun_Buy_FrozenReason) is refused before anything is written;
-- - a row taken from a warehouse document that contradicts what the invoice keeps on its header only (the
--   counterpart, cost centre or project) is refused with its row;
-- - the rows' invoice rate (RateActual) and amount (TotRepair) become each row's actual price row (kind 2:
--   RateFactor, TotFactor, SumTot, and Tot, what it adds to the row's other price rows), exactly: the amount
--   is the rate times the row's quantity as typed (to whole rials or three places), or the rate the amount
--   over the quantity (three places); one that is neither is refused. A line may carry the rest of the
--   supplier's figures for a row without a price row yet (Price: the price row's columns by name, lower
--   case: discounts, freight and its carrier, other costs, prepayment, tax and duty, the supplier's invoice
--   number and date, the currency and its figures), checked and worked into the cost by the costing's one rule
--   (Clr.Fun_PriceTotals); a stored price row's figures stay when its rate or amount changes, its cost
--   worked out again by the same rule. A priced row (state 3) keeps its price:
--   pricing changes it. Only a user with the pricing right (2150) writes prices: anyone else's save keeps the
--   stored ones and gives new rows none. Price rows of rows that went go with them (the rows' trigger);
-- - a stored invoice at state 2 or 3 of which no row has an invoice amount goes back to temporary (its
--   confirmation taken back, nothing else: the warehouse's stock counts are not touched);
-- - the sale invoice it was made from (RefSale), the header's total (SumPrice) and the pricing basis
--   (PriceMethod, pricing's) are never the client's; a stored invoice whose basis was never set is not saved
--   again once a row is priced;
-- - the rows' accounts (AccRNMoein, AccDes) are never the client's: stored rows keep theirs, new rows get
--   none, and then, while no voucher carries the invoice (state 3 or less), the accounts by group
--   (dbo.SP_Buy_AssignInvoiceRows);
-- - the rows' serials and barcodes fit their quantities (dbo.Trg_Buy_InvoiceSerialCount), checked before
--   it returns.
--
-- p_header: the header's columns by name, as dbo.SP_Clr_SaveDocument takes them (RecNo 0 for a new invoice,
--   DocumentNo 0 for the next number, IndexState the state the window loaded, RecordVersion the version of
--   'clr.document' it read: an invoice changed since, its rows and states included, is refused). p_lines: the rows, the staging
--   table's columns by name, in order, with RateActual and TotRepair; null: the session user's staging rows in
--   Row order, whose new keys (and, for a user who may see them, prices) are written back.
-- Refusals as dbo.SP_Clr_SaveDocument's: "کد خطا:" + code for a check of the invoice, SQLSTATE TL001 with the
-- row's position as DETAIL and a code as HINT for a row (120 a base row against the header, 121 an amount
-- that is not rate times quantity). Rights: 2147 new, 2148 edit (and the warehouse save's), 2150 prices.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveInvoice(jsonb, jsonb);
CREATE FUNCTION dbo.SP_Buy_SaveInvoice(p_header jsonb, p_lines jsonb,
                                        OUT RecNo integer, OUT DocumentNo integer, OUT DayNo integer,
                                        OUT IndexState integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record;
    v_company integer;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean := coalesce(nullif(v_h ->> 'recno', '')::integer, 0) <= 0;
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
    v_set Tbl_Clr_SetupDocuments%ROWTYPE;
    v_staging boolean := p_lines IS NULL OR jsonb_typeof(p_lines) = 'null';
    v_rows jsonb := CASE jsonb_typeof(p_lines) WHEN 'array' THEN p_lines ELSE '[]' END;
    v_keys text[];
    v_spelt record;
    v_prices boolean;
    v_reason text;
    v_bad record;
    v_count integer;
    v_key integer;
    v_formal integer := nullif(nullif(v_h ->> 'rnformal', '')::integer, 0);
    v_cost integer := nullif(nullif(v_h ->> 'rncostcenter', '')::integer, 0);
    v_project integer := nullif(nullif(v_h ->> 'rnproject', '')::integer, 0);
    v_date text;
    v_state integer;
    v_spared boolean;
    v_moein jsonb;
    v_moved integer[];
BEGIN
    v_actor := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company := v_actor.Company;
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 2147 ELSE 2148 END);
    v_prices := v_actor.UserID = 0 OR coalesce(Main.Fun_HasRight(2150), false);
    SELECT * INTO v_set FROM Tbl_Clr_SetupDocuments s WHERE s.Company = v_company AND s.IndexKind = 1169;

    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.RecNo = v_recno FOR UPDATE;
        IF NOT FOUND OR v_old.IndexDocument <> 1169 THEN
            RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.'
                USING ERRCODE = 'no_data_found';
        END IF;
        -- Its rows are replaced by those sent: the invoice as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('clr.document', v_company, ARRAY[v_recno::text],
                                           (v_h ->> 'recordversion')::bigint);
        IF v_old.IndexState IS DISTINCT FROM coalesce(nullif(v_h ->> 'indexstate', '')::integer, v_old.IndexState) THEN
            RAISE EXCEPTION '%', 'کد خطا:6  وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد'
                USING ERRCODE = 'check_violation';
        END IF;
        v_reason := dbo.Fun_Buy_FrozenReason(v_company, v_recno);
        IF v_reason IS NOT NULL THEN
            RAISE EXCEPTION '%', btrim(v_reason) USING ERRCODE = 'check_violation';
        END IF;
        -- The pricing basis: an invoice whose basis pricing never set is saved again only while none of its
        -- rows is priced (the window's basis always differs from an unset one).
        IF v_old.PriceMethod IS NULL AND v_old.IndexState <= 3 THEN
            SELECT count(*) INTO v_count FROM Tbl_Clr_DetailDocument d
             WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.DIndexState >= 3;
            IF v_count > 0 THEN
                RAISE EXCEPTION '%', v_count || ' ردیف از اقلام این سند قیمت گذاری شده است، در صورت تمایل برای تغییر شرط'
                    || ' قیمت گذاری برگشت از قیمت گذاری صورت پذیرد ' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;

    -- The rows' prices as sent, by the row's position (the warehouse save's Line).
    IF to_regclass('pg_temp.tmp_buy_lines') IS NULL THEN
        CREATE TEMP TABLE Tmp_Buy_Lines (Line integer, RateText text, AmountText text, IndexAdvert integer,
            RecNoAdvert integer, Figures jsonb) ON COMMIT DELETE ROWS;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_Lines');
    DELETE FROM pg_temp.Tmp_Buy_Lines;
    IF v_staging THEN
        INSERT INTO pg_temp.Tmp_Buy_Lines
        SELECT row_number() OVER (ORDER BY t.Row, t.AutoNumber), t.RateActual::text, t.TotRepair::text,
               t.IndexAdvert, t.RecNoAdvert, NULL
          FROM Tbl_Clr_TempExportation t
         WHERE t.Company = v_company AND t.UserID = v_actor.UserID;
    ELSE
        -- The five keys the invoice reads, each under the one spelling it has in the lines, as the warehouse
        -- save reads its own: a quarter of the cost of lowering every line's keys, which is left for lines
        -- that spell one of them two ways.
        v_keys := Clr.Fun_LineKeys(v_rows);
        SELECT coalesce(max(k) FILTER (WHERE lower(k) = 'rateactual'), 'rateactual') AS Rate,
               coalesce(max(k) FILTER (WHERE lower(k) = 'totrepair'), 'totrepair') AS Amount,
               coalesce(max(k) FILTER (WHERE lower(k) = 'indexadvert'), 'indexadvert') AS IndexAdvert,
               coalesce(max(k) FILTER (WHERE lower(k) = 'recnoadvert'), 'recnoadvert') AS RecNoAdvert,
               coalesce(max(k) FILTER (WHERE lower(k) = 'price'), 'price') AS Price,
               count(k) > count(DISTINCT lower(k)) AS TwoWays
          INTO v_spelt
          FROM unnest(v_keys) k WHERE lower(k) IN ('rateactual', 'totrepair', 'indexadvert', 'recnoadvert', 'price');
        IF v_spelt.TwoWays THEN
            v_rows := (SELECT jsonb_agg(CASE jsonb_typeof(x.v) WHEN 'object'
                                            THEN (SELECT jsonb_object_agg(lower(k.key), k.value) FROM jsonb_each(x.v) k)
                                            ELSE x.v END ORDER BY x.n)
                         FROM jsonb_array_elements(v_rows) WITH ORDINALITY AS x(v, n));
            SELECT 'rateactual' AS Rate, 'totrepair' AS Amount, 'indexadvert' AS IndexAdvert,
                   'recnoadvert' AS RecNoAdvert, 'price' AS Price, false AS TwoWays INTO v_spelt;
        END IF;
        INSERT INTO pg_temp.Tmp_Buy_Lines
        SELECT x.n, x.v ->> v_spelt.Rate, x.v ->> v_spelt.Amount, nullif(x.v ->> v_spelt.IndexAdvert, '')::integer,
               nullif(x.v ->> v_spelt.RecNoAdvert, '')::integer,
               CASE jsonb_typeof(x.v -> v_spelt.Price)
                   WHEN 'object' THEN (SELECT nullif(jsonb_object_agg(lower(f.key), f.value), '{}')
                                         FROM jsonb_each(x.v -> v_spelt.Price) f) END
          FROM jsonb_array_elements(v_rows) WITH ORDINALITY AS x(v, n);
    END IF;

    -- A row taken from a warehouse document holds what the invoice keeps on its header only: the base's
    -- counterpart (when the two kinds name the same sort of counterpart), cost centre and project.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_Lines b WHERE b.RecNoAdvert > 0) THEN
        SELECT b.Line, CASE
                   WHEN coalesce(v_set.RowFormal, 0) = 0 AND v_formal IS NOT NULL
                        AND coalesce(nullif(btrim(v_set.StateFormal), ''), '0') <> '0'
                        AND coalesce(bs.Cellar, 0) = coalesce(v_set.Cellar, 0)
                        AND coalesce(r.RNDFormal, bh.RNFormal) IS NOT NULL
                        AND coalesce(r.RNDFormal, bh.RNFormal) <> v_formal
                       THEN 'طرف مقابل سند مبنای ردیف با طرف مقابل فاکتور یکی نیست.'
                   WHEN coalesce(v_set.RowCostCenter, 0) = 0 AND coalesce(v_set.CostCenter, 0) = 1 AND v_cost IS NOT NULL
                        AND coalesce(r.RNDCostCenter, bh.RNCostCenter) IS DISTINCT FROM v_cost
                       THEN 'مرکز مسئولیت سند مبنای ردیف با مرکز مسئولیت فاکتور یکی نیست.'
                   WHEN coalesce(v_set.RowProject, 0) = 0 AND coalesce(v_set.Project, 0) = 1 AND v_project IS NOT NULL
                        AND coalesce(r.RNDProject, bh.RNProject) IS DISTINCT FROM v_project
                       THEN 'فعالیت سند مبنای ردیف با فعالیت فاکتور یکی نیست.' END AS Message
          INTO v_bad
          FROM pg_temp.Tmp_Buy_Lines b
          JOIN Tbl_Clr_DetailDocument r ON r.Company = v_company AND r.DRecNo = b.RecNoAdvert
                                       AND r.DIndexDocument = b.IndexAdvert
          JOIN Tbl_Clr_HeadDocument bh ON bh.Company = r.Company AND bh.RecNo = r.RefRecNo
          LEFT JOIN Tbl_Clr_SetupDocuments bs ON bs.Company = r.Company AND bs.IndexKind = r.DIndexDocument
         WHERE Clr.Fun_WarehouseBase(b.IndexAdvert) AND b.RecNoAdvert > 0
           AND CASE
                   WHEN coalesce(v_set.RowFormal, 0) = 0 AND v_formal IS NOT NULL
                        AND coalesce(nullif(btrim(v_set.StateFormal), ''), '0') <> '0'
                        AND coalesce(bs.Cellar, 0) = coalesce(v_set.Cellar, 0)
                        AND coalesce(r.RNDFormal, bh.RNFormal) IS NOT NULL
                        AND coalesce(r.RNDFormal, bh.RNFormal) <> v_formal THEN true
                   WHEN coalesce(v_set.RowCostCenter, 0) = 0 AND coalesce(v_set.CostCenter, 0) = 1 AND v_cost IS NOT NULL
                        AND coalesce(r.RNDCostCenter, bh.RNCostCenter) IS DISTINCT FROM v_cost THEN true
                   WHEN coalesce(v_set.RowProject, 0) = 0 AND coalesce(v_set.Project, 0) = 1 AND v_project IS NOT NULL
                        AND coalesce(r.RNDProject, bh.RNProject) IS DISTINCT FROM v_project THEN true
                   ELSE false END
         ORDER BY b.Line LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text, HINT = '120';
        END IF;
    END IF;

    -- The header and rows, through the warehouse's save; what is not the client's is set here.
    v_h := (v_h - 'pricemethod') || jsonb_build_object('indexdocument', 1169, 'sumprice', NULL, 'autoprice', 0,
                                     'refsale', CASE WHEN v_new THEN NULL ELSE v_old.RefSale END);
    -- The rows' accounts are the account assignment's (dbo.Trg_Buy_InvoiceMoein): the warehouse save writes
    -- what the lines carry, so every stored row gets its own back and a new row none.
    SELECT jsonb_object_agg(d.DRecNo::text, jsonb_build_array(d.AccRNMoein, d.AccDes)) INTO v_moein
      FROM Tbl_Clr_DetailDocument d WHERE NOT v_new AND d.Company = v_company AND d.RefRecNo = v_recno;
    PERFORM Main.SP_SwitchRule('Buy.InvoiceMoein', true);
    -- Its new rows come before their serials: they are counted once a statement, and what is attached to
    -- them after by the serials' own checks (dbo.Trg_Buy_InvoiceSerialCount), not a row at a time again.
    PERFORM set_config('buy.serial_count', 'checked', true);
    RecNo := dbo.SP_Clr_SaveDocument(v_h, p_lines);
    PERFORM set_config('buy.serial_count', '', true);
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Lines');
    -- Only rows whose accounts the save moved are written back: an update of no row still runs the rows'
    -- statement triggers, and a new invoice's rows seldom carry any. The invoice's rows are its lines now,
    -- each found by its key alone (the company checked on what the key finds): by the company and header,
    -- a company the statistics have not seen read its rows whole at every save.
    SELECT array_agg(d.DRecNo) INTO v_moved
      FROM pg_temp.Tmp_Clr_Lines c
     CROSS JOIN LATERAL (SELECT d.Company, d.DRecNo, d.RefRecNo, d.AccRNMoein, d.AccDes FROM Tbl_Clr_DetailDocument d
                          WHERE d.DRecNo = c.DRecNo OFFSET 0) d
     WHERE d.Company = v_company AND d.RefRecNo = SP_Buy_SaveInvoice.RecNo
       AND (d.AccRNMoein, d.AccDes) IS DISTINCT FROM
           ((v_moein -> d.DRecNo::text ->> 0)::integer, (v_moein -> d.DRecNo::text ->> 1)::varchar);
    IF v_moved IS NOT NULL THEN
        UPDATE Tbl_Clr_DetailDocument d
           SET AccRNMoein = (v_moein -> d.DRecNo::text ->> 0)::integer, AccDes = v_moein -> d.DRecNo::text ->> 1
         WHERE d.DRecNo = ANY (v_moved) AND d.Company + 0 = v_company;
    END IF;
    PERFORM Main.SP_SwitchRule('Buy.InvoiceMoein', false);
    SELECT d.DocumentDate, d.IndexState INTO v_date, v_state
      FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.RecNo = SP_Buy_SaveInvoice.RecNo;

    IF v_prices THEN
        IF to_regclass('pg_temp.tmp_buy_prices') IS NULL THEN
            CREATE TEMP TABLE Tmp_Buy_Prices (Line integer, DRecNo integer, RowState integer, Qty numeric,
                Rate numeric, Amount numeric, PriceRecNo integer, OldRate numeric, OldAmount numeric,
                Others numeric, Figures jsonb, Typed boolean, Totals jsonb, Cost numeric) ON COMMIT DELETE ROWS;
        END IF;
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_Prices');
        DELETE FROM pg_temp.Tmp_Buy_Prices;
        -- A number as typed: digits with thousands separators, a point and a sign; anything else is refused.
        SELECT b.Line INTO v_count FROM pg_temp.Tmp_Buy_Lines b
         WHERE replace(btrim(coalesce(b.RateText, '')), ',', '') !~ '^(-?([0-9]+(\.[0-9]*)?|\.[0-9]+))?$'
            OR replace(btrim(coalesce(b.AmountText, '')), ',', '') !~ '^(-?([0-9]+(\.[0-9]*)?|\.[0-9]+))?$'
         ORDER BY b.Line LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'نرخ یا مبلغ ردیف عدد نیست.', DETAIL = v_count::text,
                HINT = '121';
        END IF;
        -- Each row's price as typed, what one of rate and amount leaves out following from the other, its
        -- cost the amount until figures work it out, and a stored price row's own figures, for its cost
        -- worked out again: one pass.
        INSERT INTO pg_temp.Tmp_Buy_Prices
        SELECT c.Line, c.DRecNo, d.DIndexState, c.Value, a.Rate, a.Amount, p.RecNo, p.RateFactor, p.TotFactor,
               p.Others, CASE WHEN p.RecNo IS NULL THEN b.Figures ELSE p.Figures END,
               p.RecNo IS NULL AND b.Figures IS NOT NULL, NULL, a.Amount
          FROM pg_temp.Tmp_Clr_Lines c
          JOIN pg_temp.Tmp_Buy_Lines b ON b.Line = c.Line
         CROSS JOIN LATERAL (SELECT nullif(replace(btrim(coalesce(b.RateText, '')), ',', ''), '')::numeric AS Rate,
                                    nullif(replace(btrim(coalesce(b.AmountText, '')), ',', ''), '')::numeric AS Amount) n
         CROSS JOIN LATERAL (SELECT CASE WHEN n.Rate IS NULL OR (n.Rate = 0 AND coalesce(n.Amount, 0) <> 0)
                                         THEN CASE WHEN c.Value <> 0 THEN round(coalesce(n.Amount, 0) / c.Value, 3)
                                                   ELSE 0 END
                                         ELSE n.Rate END AS Rate,
                                    CASE WHEN n.Amount IS NULL OR (n.Amount = 0 AND coalesce(n.Rate, 0) <> 0)
                                         THEN round(coalesce(n.Rate, 0) * c.Value, 0) ELSE n.Amount END AS Amount) a
          -- Each row's stored row and price rows by key, whatever the planner knows of the scratch tables;
          -- the row by its key alone (OFFSET 0 keeps the company, checked on what the key finds, out of the
          -- index search, where an index that begins with the company looked as cheap on a new company).
          CROSS JOIN LATERAL (SELECT d.Company, d.DIndexState FROM Tbl_Clr_DetailDocument d
                               WHERE d.DRecNo = c.DRecNo OFFSET 0) d
          CROSS JOIN LATERAL (SELECT max(x.RecNo) FILTER (WHERE x.IndexKind = 2) AS RecNo,
                                     max(x.RateFactor) FILTER (WHERE x.IndexKind = 2) AS RateFactor,
                                     max(x.TotFactor) FILTER (WHERE x.IndexKind = 2) AS TotFactor,
                                     coalesce(sum(x.Tot) FILTER (WHERE x.IndexKind <> 2), 0) AS Others,
                                     -- (one actual price row a row: its unique index)
                                     (array_agg(nullif(jsonb_strip_nulls(jsonb_build_object(
                                         'rialdiscount', nullif(x.RialDiscount, 0), 'centdiscount', nullif(x.CentDiscount, 0),
                                         'costcarry', nullif(x.CostCarry, 0), 'other', nullif(x.Other, 0),
                                         'tax', nullif(x.Tax, 0), 'toll', nullif(x.Toll, 0),
                                         'rialtax', nullif(x.RialTax, 0), 'rialtoll', nullif(x.RialToll, 0),
                                         'rialdiscountgeneric', nullif(x.RialDiscountGeneric, 0),
                                         'costcarrygeneric', nullif(x.CostCarryGeneric, 0),
                                         'statutorydeductions', nullif(x.StatutoryDeductions, 0))), '{}'))
                                         FILTER (WHERE x.IndexKind = 2))[1] AS Figures
                                FROM Tbl_Clr_DetailPrice x
                               WHERE x.Company = v_company AND x.RefRecNo = c.DRecNo) p
         WHERE d.Company = v_company;
        -- The figures a line typed: numbers not negative, percents up to 100, a currency of the company's.
        SELECT t.Line, m.Message INTO v_bad
          FROM pg_temp.Tmp_Buy_Prices t
         CROSS JOIN LATERAL (SELECT CASE
                    WHEN EXISTS (SELECT 1 FROM jsonb_each_text(t.Figures) f
                                  WHERE f.key IN ('rialdiscount', 'centdiscount', 'costcarry', 'other', 'prepayment',
                                                  'tax', 'toll', 'rialtax', 'rialtoll', 'refvaluta', 'valuta_rate',
                                                  'sumtotvaluta', 'othervaluta', 'rnconsignor')
                                    AND replace(btrim(coalesce(f.value, '')), ',', '')
                                        !~ '^([0-9]+(\.[0-9]*)?|\.[0-9]+)?$')
                        THEN 'ارقام قیمت ردیف عدد نیست یا منفی است.'
                    WHEN Clr.Fun_JsonNumber(t.Figures, 'centdiscount') > 100 THEN 'درصد تخفیف نامعتبر است.'
                    WHEN Clr.Fun_JsonNumber(t.Figures, 'tax') > 100 THEN 'درصد مالیات بر ارزش افزوده نامعتبر است.'
                    WHEN Clr.Fun_JsonNumber(t.Figures, 'toll') > 100 THEN 'درصد عوارض بر ارزش افزوده نامعتبر است.'
                    WHEN Clr.Fun_JsonNumber(t.Figures, 'refvaluta') > 0
                         AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta v
                                          WHERE v.Company = v_company
                                            AND v.RecNo = Clr.Fun_JsonNumber(t.Figures, 'refvaluta'))
                        THEN 'ارز نامعتبر مي باشد.'
                    WHEN Clr.Fun_JsonNumber(t.Figures, 'rnconsignor') > 0
                         AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                                          WHERE f.Company = v_company
                                            AND f.RecNo = Clr.Fun_JsonNumber(t.Figures, 'rnconsignor'))
                        THEN 'شرکت حمل کننده نامعتبر است.' END AS Message) m
         WHERE t.Typed AND m.Message IS NOT NULL
         ORDER BY t.Line LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text, HINT = '121';
        END IF;
        -- Rate and amount both given must agree.
        SELECT t.Line, CASE WHEN t.Rate < 0 OR t.Amount < 0 THEN 'نرخ و مبلغ ردیف نمی تواند منفی باشد.'
                            ELSE 'مبلغ ردیف با نرخ و مقدار آن برابر نیست.' END AS Message
          INTO v_bad
          FROM pg_temp.Tmp_Buy_Prices t
         WHERE t.Rate < 0 OR t.Amount < 0
            OR NOT (t.Amount = round(t.Rate * t.Qty, 0) OR t.Amount = round(t.Rate * t.Qty, 3)
                    OR (t.Qty <> 0 AND t.Rate = round(t.Amount / t.Qty, 3)))
         ORDER BY t.Line LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text, HINT = '121';
        END IF;
        -- The row's cost: its amount, or with figures by the costing's rule (discounts off the cost and off
        -- the base of tax and duty, freight and other costs on it).
        UPDATE pg_temp.Tmp_Buy_Prices t
           SET (Totals, Cost) = (SELECT f.Totals, CASE WHEN f.Totals IS NULL THEN t.Amount
                                                      ELSE (f.Totals ->> 'SumTot')::numeric END
                                   FROM (SELECT Clr.Fun_PriceTotals(t.Figures || jsonb_build_object('totfactor', t.Amount),
                                                                    v_company) AS Totals) f)
         WHERE t.Figures ?| ARRAY['rialdiscount', 'centdiscount', 'costcarry', 'other', 'tax', 'toll', 'rialtax',
                                  'rialtoll', 'rialdiscountgeneric', 'costcarrygeneric', 'statutorydeductions'];
        SELECT t.Line INTO v_count FROM pg_temp.Tmp_Buy_Prices t
         WHERE t.Amount <> 0 AND (t.Cost < 0 OR (t.Totals ->> 'SumTotal')::numeric < 0)
           AND (t.Typed OR t.RowState < 3)
         ORDER BY t.Line LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'جمع کل نمی تواند منفی باشد.', DETAIL = v_count::text,
                HINT = '121';
        END IF;
        -- A priced row's price is pricing's. (A new invoice's rows have no stored price.)
        IF NOT v_new THEN
            SELECT t.Line INTO v_count FROM pg_temp.Tmp_Buy_Prices t
             WHERE t.RowState >= 3
               AND (coalesce(t.OldRate, 0) <> t.Rate OR coalesce(t.OldAmount, 0) <> t.Amount)
             ORDER BY t.Line LIMIT 1;
            IF FOUND THEN
                RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'رکورد انتخابی در وضعیت  قیمت گذاری می باشد.',
                    DETAIL = v_count::text, HINT = '0';
            END IF;
            DELETE FROM Tbl_Clr_DetailPrice p
             WHERE p.Company = v_company
               AND p.RecNo = ANY (ARRAY(SELECT t.PriceRecNo FROM pg_temp.Tmp_Buy_Prices t
                                         WHERE t.PriceRecNo IS NOT NULL AND t.RowState < 3 AND t.Amount = 0));
            UPDATE Tbl_Clr_DetailPrice p
               SET RateFactor = t.Rate, TotFactor = t.Amount, SumTot = t.Cost, Tot = t.Cost - t.Others,
                   Date = v_date,
                   RialCentDiscount = CASE WHEN t.Totals IS NULL THEN p.RialCentDiscount
                                           ELSE (t.Totals ->> 'RialCentDiscount')::numeric END,
                   RialTax = CASE WHEN t.Totals IS NULL THEN p.RialTax ELSE (t.Totals ->> 'RialTax')::numeric END,
                   RialToll = CASE WHEN t.Totals IS NULL THEN p.RialToll ELSE (t.Totals ->> 'RialToll')::numeric END
              FROM pg_temp.Tmp_Buy_Prices t
             WHERE p.Company = v_company AND p.RecNo = t.PriceRecNo AND t.RowState < 3 AND t.Amount <> 0
               AND p.RecNo = ANY (ARRAY(SELECT t.PriceRecNo FROM pg_temp.Tmp_Buy_Prices t WHERE t.PriceRecNo IS NOT NULL))
               AND (p.RateFactor IS DISTINCT FROM t.Rate OR p.TotFactor IS DISTINCT FROM t.Amount
                    OR p.SumTot IS DISTINCT FROM t.Cost OR p.Tot IS DISTINCT FROM t.Cost - t.Others
                    OR p.Date IS DISTINCT FROM v_date);
        END IF;
        SELECT count(*) INTO v_count FROM pg_temp.Tmp_Buy_Prices t WHERE t.PriceRecNo IS NULL AND t.Amount <> 0;
        IF v_count > 0 THEN
            v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_DetailPrice', v_count);
            -- The new prices' rows are the invoice's own, their states and the header's just read: the posted
            -- state's check (Clr.Trg_Clr_DetailPrice_StateInsert) is asked here, and the spreads' hold
            -- (dbo.Trg_Buy_ActualPriceHeld) of this one invoice, and both pass the insert; or a row or
            -- header part posted leaves both to run as for any writer. They get no record version row:
            -- one missing reads as version 0 for every reader (Main.Fun_RecordVersion, the window's and the
            -- price saves' read, and Main.SP_CheckRecordVersion), as a row no one changed since it was
            -- written, and the first change moves it past any read; a key from the block was never read.
            v_spared := v_state < 4 AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_Prices t
                                                     WHERE t.PriceRecNo IS NULL AND t.Amount <> 0 AND t.RowState >= 4);
            IF v_spared THEN
                PERFORM Clr.SP_CheckNoSpread(v_company, SP_Buy_SaveInvoice.RecNo);
                PERFORM Main.SP_SwitchRule('Clr.NewPricesChecked', true);
            END IF;
            PERFORM Main.SP_SwitchRule('Main.RecordVersion.clr.price', true);
            INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority, Date, RateFactor,
                                             TotFactor, SumTot, Tot, FactorNo, FactorDate, Des, RialDiscount,
                                             CentDiscount, RialCentDiscount, Other, CostCarry, Prepayment, Tax,
                                             RialTax, Toll, RialToll, RefValuta, Valuta_Rate, SumTotValuta,
                                             TotValuta, OtherValuta, RNConsignor)
            SELECT v_key + row_number() OVER (ORDER BY t.Line) - 1, v_company, t.DRecNo, 2, 1, v_date, t.Rate,
                   t.Amount, t.Cost, t.Cost - t.Others, left(nullif(btrim(t.Figures ->> 'factorno'), ''), 50),
                   CASE WHEN coalesce(t.Figures ? 'factordate', false)
                             AND dbo.Fun_Main_ValidSolarDate(t.Figures ->> 'factordate')
                        THEN t.Figures ->> 'factordate' END,
                   left(nullif(btrim(t.Figures ->> 'des'), ''), 200),
                   round(Clr.Fun_JsonNumber(t.Figures, 'rialdiscount'), 3), round(Clr.Fun_JsonNumber(t.Figures, 'centdiscount'), 3),
                   round((t.Totals ->> 'RialCentDiscount')::numeric, 3), round(Clr.Fun_JsonNumber(t.Figures, 'other'), 3),
                   round(Clr.Fun_JsonNumber(t.Figures, 'costcarry'), 3), round(Clr.Fun_JsonNumber(t.Figures, 'prepayment'), 3),
                   round(Clr.Fun_JsonNumber(t.Figures, 'tax'), 3), round((t.Totals ->> 'RialTax')::numeric, 3),
                   round(Clr.Fun_JsonNumber(t.Figures, 'toll'), 3), round((t.Totals ->> 'RialToll')::numeric, 3),
                   nullif(Clr.Fun_JsonNumber(t.Figures, 'refvaluta'), 0)::integer,
                   CASE WHEN Clr.Fun_JsonNumber(t.Figures, 'refvaluta') > 0
                        THEN round(Clr.Fun_JsonNumber(t.Figures, 'valuta_rate'), 3) END,
                   CASE WHEN Clr.Fun_JsonNumber(t.Figures, 'refvaluta') > 0
                        THEN round(Clr.Fun_JsonNumber(t.Figures, 'sumtotvaluta'), 3) END,
                   CASE WHEN Clr.Fun_JsonNumber(t.Figures, 'refvaluta') > 0
                        THEN round(Clr.Fun_JsonNumber(t.Figures, 'sumtotvaluta'), 3) END,
                   CASE WHEN Clr.Fun_JsonNumber(t.Figures, 'refvaluta') > 0
                        THEN round(Clr.Fun_JsonNumber(t.Figures, 'othervaluta'), 3) END,
                   nullif(Clr.Fun_JsonNumber(t.Figures, 'rnconsignor'), 0)::integer
              FROM pg_temp.Tmp_Buy_Prices t
             WHERE t.PriceRecNo IS NULL AND t.Amount <> 0;
            PERFORM Main.SP_SwitchRule('Main.RecordVersion.clr.price', false);
            IF v_spared THEN
                PERFORM Main.SP_SwitchRule('Clr.NewPricesChecked', false);
            END IF;
        END IF;
    END IF;

    -- No amount on any row: back to temporary, rows and header, and nothing else.
    IF NOT v_new AND v_old.IndexState IN (2, 3)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                         JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
                        WHERE d.Company = v_company AND d.RefRecNo = v_recno AND coalesce(p.TotFactor, 0) > 0) THEN
        PERFORM Main.SP_SwitchRule('Clr.CancelConfirm', true);
        UPDATE Tbl_Clr_DetailDocument d SET DIndexState = 1
         WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.DIndexState IN (2, 3);
        UPDATE Tbl_Clr_HeadDocument d SET IndexState = 1, SeconderID = 0
         WHERE d.Company = v_company AND d.RecNo = v_recno;
        PERFORM Main.SP_SwitchRule('Clr.CancelConfirm', false);
    END IF;

    -- The rows' accounts by group, after every save of an invoice no voucher carries.
    IF (SELECT d.IndexState FROM Tbl_Clr_HeadDocument d
         WHERE d.Company = v_company AND d.RecNo = SP_Buy_SaveInvoice.RecNo) <= 3 THEN
        PERFORM dbo.SP_Buy_AssignInvoiceRows(v_company, SP_Buy_SaveInvoice.RecNo);
    END IF;

    -- The rows' serials and barcodes against their quantities, checked here rather than at the end of the
    -- caller's transaction, so that a refusal is the save's own.
    SET CONSTRAINTS dbo.Trg_Buy_InvoiceSerialCount, Clr.Trg_Buy_InvoiceSerialCount IMMEDIATE;
    SET CONSTRAINTS dbo.Trg_Buy_InvoiceSerialCount, Clr.Trg_Buy_InvoiceSerialCount DEFERRED;

    IF v_staging THEN
        PERFORM dbo.SP_Buy_PriceStagingRows(SP_Buy_SaveInvoice.RecNo);
    END IF;
    SELECT d.DocumentNo, d.DayNo, d.IndexState INTO DocumentNo, DayNo, IndexState
      FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.RecNo = SP_Buy_SaveInvoice.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveInvoice(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveInvoice(jsonb, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_SaveInvoice IS
    'Saves a purchase invoice with its rows and their invoice prices in one call; returns its RecNo, number, day number and state. Called by BuyDailyDocumentsData::fSave.';
