-- Makes temporary documents of a warehouse kind from the rows of a workbook, in the caller's transaction:
-- the rows with the same document number and date and the same tracking number and date form one document,
-- saved through dbo.SP_Clr_SaveDocument (its rights, numbering and every check of a typed document). Each
-- row is checked first; a refused row is left out and reported with all its faults, and a document the save
-- refuses is left out whole, each of its rows reported with the refusal. With manual numbering a document
-- keeps the workbook's number. For purchase invoices (1167-1169) the warehouse is the one given, whatever
-- the row says.
-- p_rows: [{Row, NoDetection, DateDetection, CodeCellar, SellerCode, DRecNo (the counterpart's detail-account
--   kind), DRefSeller, DCodeSaleCenter, DRNGroupCostFormal, DCodeProject, DRNGroupProjectFormal, BarCode,
--   CodeObject, NameScruple ("2": the item's second unit), Qty, Des, CodePhysical, SellerName (tracking
--   number), ServiceName (tracking date), and for a document priced by hand its actual price: Rate, Amount,
--   AAmountBelong (freight), DAmountBelong (rial discount), ToleranceQty (discount percent), TotalPureAmount
--   (other costs), PriTlcQty and ForTlcQty (tax and toll percents), CurRate, CurAmount and CurEqualRate (the
--   currency rate, amount and exchange rate), NameValuta (the currency's name or code), AdvertNo and Status
--   (invoice number and date)}], the workbook's rows from its fourth row.
-- A row's price goes through Clr.SP_SavePrice (its right and checks) after its document is saved; a refused
-- price is reported for its row and the document kept without it. An import purchase (1003) and its return
-- (1082) priced in a currency take the missing currency rate or amount from the other and the quantity, and
-- the rial rate from the currency rate at the exchange rate.
-- Result: the refused rows, with the reasons.
DROP FUNCTION IF EXISTS dbo.SP_Clr_SaveDocumentFromExcell(integer, text, integer, jsonb);
CREATE FUNCTION dbo.SP_Clr_SaveDocumentFromExcell(p_kind integer, p_fiscal_year text, p_cellar integer, p_rows jsonb)
RETURNS TABLE (RNDocument integer, NoDetection text, DateDetection text, DesError text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_year record;
    v_manual boolean;
    v_doc record;
    v_header jsonb;
    v_lines jsonb;
    v_recno integer;
    v_auto boolean := Clr.Fun_AutoPrice(v_company, p_kind, 1000, 0);
    v_places constant boolean :=
        coalesce((SELECT s.UpdateReplication FROM Main.Tbl_System s WHERE s.Company = v_company), 0) = 1;
    v_price record;
    v_rate numeric;
    v_currate numeric;
    v_curamount numeric;
    v_exchange numeric;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Clr.Tbl_DocumentKindRights r WHERE r.IndexDocument = p_kind) THEN
        RAISE EXCEPTION 'نوع سند انبار نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight((SELECT r.InsertRight FROM Clr.Tbl_DocumentKindRights r WHERE r.IndexDocument = p_kind));
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = p_fiscal_year;
    v_manual := coalesce((SELECT n.Automatic FROM Tbl_Main_FiscalYearNumber n
                            JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
                           WHERE n.Company = v_company AND n.StartFiscalYear = p_fiscal_year
                             AND k.IndexDocument = p_kind LIMIT 1), 1) = 0;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_DocumentImport (Row integer, NoDetection text, DateDetection text,
        TrackNo text, TrackDate text, Number integer, RNCellar integer, RNFormal integer, RNCostCenter integer,
        RNProject integer, RNGroupFormal integer, RNGroupCostFormal integer, RNGroupProjectFormal integer,
        RNObject integer, RNScruple integer, RNBarCode integer, RNPhysical integer, Qty numeric, Des text,
        Error text, Price jsonb, Invoice jsonb) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_DocumentImport');
    TRUNCATE pg_temp.Tmp_Clr_DocumentImport;
    INSERT INTO pg_temp.Tmp_Clr_DocumentImport
    SELECT r.Row, r.No, r.Date, r.TrackNo, r.TrackDate,
           CASE WHEN r.No ~ '^[0-9]{1,9}$' THEN r.No::integer END,
           c.RecNo, f.RecNo, cc.RecNo, p.RecNo, gf.RecNo, gc.RecNo, gp.RecNo, o.RecNo,
           CASE WHEN r.Unit = '2' THEN o.RNSecScruple ELSE o.RNScruple END, b.RecNo, ph.RecNo,
           CASE WHEN r.Qty ~ '^[0-9]+(\.[0-9]+)?$' THEN r.Qty::numeric END, nullif(r.Des, ''),
           nullif(concat_ws(' ',
               CASE WHEN r.No !~ '^[0-9]{1,9}$' THEN 'شماره سند نامعتبر است'
                    WHEN r.No::integer = 0 THEN 'شماره سند نامعتبر است' END,
               CASE WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.Date), false) THEN 'تاریخ سند نامعتبر است'
                    WHEN v_year.StartFiscalYear IS NULL OR r.Date < v_year.StartFiscalYear OR r.Date > v_year.EndFiscalYear
                         THEN 'تاریخ ورودی باید در محدوده سال مالی باشد.' END,
               CASE WHEN o.RecNo IS NULL THEN 'کالا نامعتبر است' END,
               CASE WHEN r.Unit = '2' AND o.RecNo IS NOT NULL AND o.RNSecScruple IS NULL
                    THEN 'واحد سنجش کالا نامعتبر است' END,
               CASE WHEN r.Qty !~ '^[0-9]+(\.[0-9]+)?$' THEN 'مقدار نامعتبر است'
                    WHEN r.Qty::numeric <= 0 THEN 'مقدار نامعتبر است' END,
               -- A goods row's place (the warehouse's root place when none is given) is of its warehouse and,
               -- where the company keeps items in places, one the item is listed in.
               CASE WHEN p_kind BETWEEN 1167 AND 1169
                    THEN CASE WHEN r.Place <> '' AND ph.RecNo IS NULL THEN 'محل فیزیکی کالا نامعتبر است' END
                    WHEN c.RecNo IS NOT NULL AND o.RecNo IS NOT NULL
                         AND (ph.RecNo IS NULL
                              OR (v_places AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject po
                                                            WHERE po.Company = v_company AND po.RNPhysical = ph.RecNo
                                                              AND po.RNObject = o.RecNo)))
                    THEN 'محل فیزیکی کالا نامعتبر است' END,
               CASE WHEN r.BarCode <> '' AND b.RecNo IS NULL THEN 'بارکد کالا نامعتبر است' END,
               CASE WHEN c.RecNo IS NULL THEN 'انبار نامعتبر است' END,
               CASE WHEN r.Seller <> '' AND f.RecNo IS NULL THEN 'تفصیلی نامعتبر است' END,
               CASE WHEN r.CostCenter <> '' AND cc.RecNo IS NULL THEN 'مرکز مسئولیت نامعتبر است' END,
               CASE WHEN r.Project <> '' AND p.RecNo IS NULL THEN 'فعالیت نامعتبر است' END,
               CASE WHEN r.GroupFormal NOT IN ('', '0') AND gf.RecNo IS NULL THEN 'گروه تفصیلی نامعتبر است' END,
               CASE WHEN r.GroupCost NOT IN ('', '0') AND gc.RecNo IS NULL THEN 'گروه مرکز مسئولیت نامعتبر است' END,
               CASE WHEN r.GroupProject NOT IN ('', '0') AND gp.RecNo IS NULL THEN 'گروه فعالیت نامعتبر است' END,
               CASE WHEN NOT v_auto AND EXISTS (SELECT 1 FROM jsonb_each_text(r.Price) n
                                                 WHERE n.value !~ '^-?[0-9]+(\.[0-9]+)?$')
                    THEN 'مبالغ ردیف نامعتبر است' END,
               CASE WHEN NOT v_auto AND r.Currency <> '' AND cur.RecNo IS NULL THEN 'ارز نامعتبر است' END),
               ''),
           CASE WHEN NOT v_auto THEN r.Price END,
           jsonb_strip_nulls(jsonb_build_object('factorno', r.InvoiceNo, 'factordate', r.InvoiceDate,
                                                'refvaluta', cur.RecNo))
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) AS x(v)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS e FROM jsonb_each(x.v) k) l
     CROSS JOIN LATERAL (SELECT (e ->> 'row')::integer AS Row, coalesce(e ->> 'nodetection', '') AS No,
                                coalesce(e ->> 'datedetection', '') AS Date, coalesce(e ->> 'codecellar', '') AS Cellar,
                                coalesce(e ->> 'sellercode', '') AS Seller, nullif(e ->> 'drecno', '') AS SellerKind,
                                coalesce(e ->> 'drefseller', '') AS GroupFormal,
                                coalesce(e ->> 'dcodesalecenter', '') AS CostCenter,
                                coalesce(e ->> 'drngroupcostformal', '') AS GroupCost,
                                coalesce(e ->> 'dcodeproject', '') AS Project,
                                coalesce(e ->> 'drngroupprojectformal', '') AS GroupProject,
                                coalesce(e ->> 'barcode', '') AS BarCode, coalesce(e ->> 'codeobject', '') AS Code,
                                coalesce(e ->> 'namescruple', '') AS Unit,
                                replace(coalesce(e ->> 'qty', ''), ',', '') AS Qty, coalesce(e ->> 'des', '') AS Des,
                                coalesce(e ->> 'codephysical', '') AS Place,
                                coalesce(e ->> 'sellername', '') AS TrackNo,
                                coalesce(e ->> 'servicename', '') AS TrackDate,
                                jsonb_strip_nulls(jsonb_build_object(
                                    'ratefactor', nullif(replace(e ->> 'rate', ',', ''), ''),
                                    'totfactor', nullif(replace(e ->> 'amount', ',', ''), ''),
                                    'costcarry', nullif(replace(e ->> 'aamountbelong', ',', ''), ''),
                                    'rialdiscount', nullif(replace(e ->> 'damountbelong', ',', ''), ''),
                                    'centdiscount', nullif(replace(e ->> 'toleranceqty', ',', ''), ''),
                                    'other', nullif(replace(e ->> 'totalpureamount', ',', ''), ''),
                                    'tax', nullif(replace(e ->> 'pritlcqty', ',', ''), ''),
                                    'toll', nullif(replace(e ->> 'fortlcqty', ',', ''), ''),
                                    'currate', nullif(replace(e ->> 'currate', ',', ''), ''),
                                    'curamount', nullif(replace(e ->> 'curamount', ',', ''), ''),
                                    'valuta_rate', nullif(replace(e ->> 'curequalrate', ',', ''), ''))) AS Price,
                                btrim(coalesce(e ->> 'namevaluta', '')) AS Currency,
                                nullif(e ->> 'advertno', '') AS InvoiceNo, nullif(e ->> 'status', '') AS InvoiceDate) r
      LEFT JOIN Tbl_Clr_DefineCellar c
        ON c.Company = v_company AND ((p_kind BETWEEN 1167 AND 1169 AND c.RecNo = p_cellar)
                                      OR (p_kind NOT BETWEEN 1167 AND 1169 AND c.CodeCellar = r.Cellar))
      LEFT JOIN LATERAL (SELECT v.RecNo FROM View_Acc_ListFormal v
                          WHERE r.Seller <> '' AND v.Company = v_company AND v.CodeFormal = r.Seller AND v.Active = 1
                            AND (r.SellerKind IS NULL OR v.StateFormal::text = r.SellerKind) LIMIT 1) f ON true
      -- The currency by its name (Persian or Arabic yeh and kaf alike) or its code.
      LEFT JOIN LATERAL (SELECT v.RecNo FROM Tbl_Acc_DefineValuta v
                          WHERE r.Currency <> '' AND v.Company = v_company
                            AND (translate(v.NameValuta, U&'\06CC\06A9\0649', U&'\064A\0643\064A')
                                     = translate(r.Currency, U&'\06CC\06A9\0649', U&'\064A\0643\064A')
                                 OR v.CodeFormal = r.Currency)
                          ORDER BY v.RecNo LIMIT 1) cur ON true
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = v_company AND cc.CodeCostCenter = r.CostCenter AND cc.Active = 1
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = v_company AND p.CodeProject = r.Project AND p.Active = 1
      LEFT JOIN Tbl_Acc_DefineGroupFormal gf ON gf.Company = v_company AND gf.RecNo::text = r.GroupFormal
      LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = v_company AND gc.RecNo::text = r.GroupCost
      LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = v_company AND gp.RecNo::text = r.GroupProject
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.Active = 1 AND o.CodeObject = r.Code
      LEFT JOIN Tbl_Clr_ObjectBarCode b
        ON r.BarCode <> '' AND b.Company = v_company AND b.RNObject = o.RecNo AND b.BarCode = r.BarCode
       AND b.RNScruple = CASE WHEN r.Unit = '2' THEN o.RNSecScruple ELSE o.RNScruple END
      LEFT JOIN LATERAL (SELECT ph.RecNo FROM Tbl_Clr_PhysicalPlace ph
                          WHERE ph.Company = v_company AND ph.RNCellar = c.RecNo
                            AND CASE WHEN r.Place <> '' THEN ph.CodePhysical = r.Place
                                     ELSE p_kind NOT BETWEEN 1167 AND 1169 AND ph.RNChild = 0 END
                          ORDER BY ph.RecNo LIMIT 1) ph ON true;

    -- One document per number, date and tracking number and date, each saved under a savepoint so that a
    -- refused one leaves the others.
    FOR v_doc IN SELECT t.Number, t.DateDetection, t.TrackNo, t.TrackDate, min(t.Row) AS First
                   FROM pg_temp.Tmp_Clr_DocumentImport t
                  WHERE t.Error IS NULL GROUP BY t.Number, t.DateDetection, t.TrackNo, t.TrackDate ORDER BY min(t.Row)
    LOOP
        SELECT jsonb_build_object('RecNo', 0, 'IndexDocument', p_kind, 'IndexState', 1, 'IndexBase', 1000,
                                  'DocumentNo', CASE WHEN v_manual THEN t.Number ELSE 0 END,
                                  'FiscalYear', p_fiscal_year, 'DocumentDate', t.DateDetection,
                                  'RNCellar', t.RNCellar, 'RNFormal', t.RNFormal, 'RNCostCenter', t.RNCostCenter,
                                  'RNProject', t.RNProject, 'RNGroupFormal', t.RNGroupFormal,
                                  'RNGroupCostFormal', t.RNGroupCostFormal,
                                  'RNGroupProjectFormal', t.RNGroupProjectFormal,
                                  'NoDetection', nullif(t.TrackNo, ''), 'DateDetection', nullif(t.TrackDate, ''))
          INTO v_header
          FROM pg_temp.Tmp_Clr_DocumentImport t WHERE t.Row = v_doc.First;
        SELECT jsonb_agg(jsonb_build_object('DRecNo', 0, 'RNObject', t.RNObject, 'RNScruple', t.RNScruple,
                                            'RNBarCode', t.RNBarCode, 'RNPhysical', t.RNPhysical,
                                            'Value', t.Qty::text, 'Des', t.Des, 'KindOfService', 1) ORDER BY t.Row)
          INTO v_lines
          FROM pg_temp.Tmp_Clr_DocumentImport t
         WHERE t.Number = v_doc.Number AND t.DateDetection = v_doc.DateDetection AND t.TrackNo = v_doc.TrackNo
           AND t.TrackDate = v_doc.TrackDate AND t.Error IS NULL;
        BEGIN
            v_recno := dbo.SP_Clr_SaveDocument(v_header, v_lines);
        EXCEPTION WHEN OTHERS THEN
            v_recno := NULL;
            UPDATE pg_temp.Tmp_Clr_DocumentImport t SET Error = SQLERRM
             WHERE t.Number = v_doc.Number AND t.DateDetection = v_doc.DateDetection AND t.TrackNo = v_doc.TrackNo
               AND t.TrackDate = v_doc.TrackDate AND t.Error IS NULL;
        END;
        -- The rows' actual prices, each on its own: a refused one is reported, the document stays.
        FOR v_price IN
            SELECT t.Row, d.DRecNo, t.Qty, t.Price, t.Invoice, v_doc.DateDetection AS Day
              FROM (SELECT t.*, row_number() OVER (ORDER BY t.Row) AS n FROM pg_temp.Tmp_Clr_DocumentImport t
                     WHERE t.Number = v_doc.Number AND t.DateDetection = v_doc.DateDetection
                       AND t.TrackNo = v_doc.TrackNo AND t.TrackDate = v_doc.TrackDate AND t.Error IS NULL) t
              JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.RefRecNo = v_recno AND d.Row = t.n
             WHERE v_recno IS NOT NULL AND t.Price IS NOT NULL
               AND (coalesce((t.Price ->> 'ratefactor')::numeric, 0) <> 0
                    OR coalesce((t.Price ->> 'totfactor')::numeric, 0) <> 0
                    OR coalesce((t.Price ->> 'currate')::numeric, 0) <> 0
                    OR coalesce((t.Price ->> 'curamount')::numeric, 0) <> 0)
             ORDER BY t.Row
        LOOP
            BEGIN
                v_rate := Clr.Fun_JsonNumber(v_price.Price, 'ratefactor');
                v_currate := Clr.Fun_JsonNumber(v_price.Price, 'currate');
                v_curamount := Clr.Fun_JsonNumber(v_price.Price, 'curamount');
                v_exchange := Clr.Fun_JsonNumber(v_price.Price, 'valuta_rate');
                -- An import purchase's currency rate or amount from the other and the quantity, and its rial
                -- rate from the currency rate at the exchange rate.
                IF p_kind IN (1003, 1082) AND (v_currate <> 0 OR v_curamount <> 0) THEN
                    IF v_currate = 0 AND coalesce(v_price.Qty, 0) <> 0 THEN
                        v_currate := round(v_curamount / v_price.Qty, 0);
                    ELSIF v_curamount = 0 THEN
                        v_curamount := round(coalesce(v_price.Qty, 0) * v_currate, 0);
                    END IF;
                    IF v_exchange <> 0 THEN
                        v_rate := round(v_currate * v_exchange, 0);
                    END IF;
                END IF;
                PERFORM Clr.SP_SaveSheetPrice(v_price.DRecNo, v_price.Qty, v_price.Price || v_price.Invoice
                                              || jsonb_build_object('ratefactor', v_rate, 'sumtotvaluta', v_curamount),
                                              v_price.Day);
            EXCEPTION WHEN OTHERS THEN
                UPDATE pg_temp.Tmp_Clr_DocumentImport t
                   SET Error = ' در ردیف ' || t.Row || ' خطاهای زیر وجود دارد:' || SQLERRM
                 WHERE t.Row = v_price.Row;
            END;
        END LOOP;
    END LOOP;

    RETURN QUERY SELECT t.Row, t.NoDetection, t.DateDetection, t.Error FROM pg_temp.Tmp_Clr_DocumentImport t
                  WHERE t.Error IS NOT NULL ORDER BY t.Row;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_SaveDocumentFromExcell(integer, text, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_SaveDocumentFromExcell(integer, text, integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Clr_SaveDocumentFromExcell IS
    'Makes temporary warehouse documents of a kind from a workbook''s rows and returns the rows it refused. Called by the warehouse document window''s Excel input.';
