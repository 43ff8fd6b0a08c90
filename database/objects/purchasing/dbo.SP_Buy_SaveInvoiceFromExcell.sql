-- Makes temporary purchase invoices from the rows of a workbook, in the caller's transaction: the rows with
-- the same invoice number and date and the same follow-up number and date form one invoice of the given
-- warehouse, saved through dbo.SP_Buy_SaveInvoice (its rights, numbering, every check of a typed invoice and
-- the exact rate and amount) with the rows given, so the user's row buffer (an invoice open in the window)
-- is left as it is. Items are goods or services by their code and kind (DRefServiceName: 1 goods, 2 a
-- service; empty 1) among the company's active ones. Each row is checked first; a refused row is left out
-- of its invoice and reported with all its faults, the invoice made of its sound rows (none: not made), and
-- an invoice the save refuses is not made, each of its rows reported. With manual numbering an invoice keeps
-- the workbook's number. A row's other
-- figures (freight, discounts, other costs, tax and duty percents, the currency by name or code with its
-- amount and exchange rate, the supplier's invoice number and date) go with its rate and amount into its
-- price row, worked into its cost by the save (the costing's rule: discounts come off). A row whose price
-- does not hold (a goods item without a pricing method, a rate under one rial, a rate and amount that do not
-- agree, a percent above 100, a grand total not above zero) is saved without a price and reported, its
-- invoice made with the others. A row's storage place is the place of the warehouse with its code, else the
-- warehouse's top place.
-- p_rows: [{Row, NoDetection, DateDetection, SellerCode, DRecNo (the counterpart's detail-account kind),
--   DRefSeller, DCodeSaleCenter, DRNGroupCostFormal, DCodeProject, DRNGroupProjectFormal, BarCode, CodeObject,
--   NameScruple ("2": the item's second unit), Qty, Des, Rate, Amount, AAmountBelong (freight), DAmountBelong
--   (discount), ToleranceQty (discount percent), TotalPureAmount (other costs), PriTlcQty and ForTlcQty (tax
--   and duty percents), CurRate, CurAmount, CurEqualRate, NameValuta, AdvertNo and Status (the supplier's
--   invoice number and date), CodePhysical, DRefServiceName, SellerName (follow-up number), ServiceName (follow-up
--   date)}], the workbook's rows from its fourth row.
-- Result: the refused rows, with the reasons.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveInvoiceFromExcell(text, integer, jsonb);
CREATE FUNCTION dbo.SP_Buy_SaveInvoiceFromExcell(p_fiscal_year text, p_cellar integer, p_rows jsonb)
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
BEGIN
    PERFORM Clr.SP_RequireRight(2147);
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = p_fiscal_year;
    v_manual := coalesce((SELECT n.Automatic FROM Tbl_Main_FiscalYearNumber n
                            JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
                           WHERE n.Company = v_company AND n.StartFiscalYear = p_fiscal_year
                             AND k.IndexDocument = 1169 LIMIT 1), 1) = 0;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_InvoiceImport (Row integer, NoDetection text, DateDetection text,
        TrackNo text, TrackDate text, Number integer, RNFormal integer, RNCostCenter integer, RNProject integer,
        RNGroupFormal integer, RNGroupCostFormal integer, RNGroupProjectFormal integer, RNObject integer,
        Kind integer, RNScruple integer, RNBarCode integer, Qty text, Rate text, Amount text, Des text,
        Figures jsonb, Error text, RNPhysical integer, StylePrice integer, Priced boolean, PriceError text)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_InvoiceImport');
    TRUNCATE pg_temp.Tmp_Buy_InvoiceImport;
    INSERT INTO pg_temp.Tmp_Buy_InvoiceImport
    SELECT r.Row, r.No, r.Date, r.TrackNo, r.TrackDate,
           CASE WHEN r.No ~ '^[0-9]{1,9}$' THEN r.No::integer END,
           f.RecNo, cc.RecNo, p.RecNo, gf.RecNo, gc.RecNo, gp.RecNo, o.RecNo, r.Kind,
           CASE WHEN r.Unit = '2' AND r.Kind = 1 THEN o.RNSecScruple ELSE o.RNScruple END, b.RecNo,
           r.Qty, nullif(r.Rate, ''), nullif(r.Amount, ''), nullif(r.Des, ''),
           (SELECT CASE WHEN z.f <> '{}' THEN z.f || jsonb_build_object('des', 'ورود از طریق اکسل') END
              FROM (SELECT jsonb_strip_nulls(jsonb_build_object('costcarry', nullif(r.Freight, ''), 'rialdiscount', nullif(r.Discount, ''),
                                                'centdiscount', nullif(r.Percent, ''), 'other', nullif(r.Other, ''),
                                                'tax', nullif(r.Tax, ''), 'toll', nullif(r.Toll, ''),
                                                'refvaluta', cu.RecNo, 'valuta_rate', nullif(r.CurEqual, ''),
                                                'sumtotvaluta', CASE WHEN cu.RecNo IS NOT NULL THEN
                                                    coalesce(nullif(r.CurAmount, ''),
                                                             CASE WHEN r.CurRate ~ '^[0-9]+(\.[0-9]+)?$'
                                                                   AND r.Qty ~ '^[0-9]+(\.[0-9]+)?$'
                                                                  THEN (r.CurRate::numeric * r.Qty::numeric)::text END) END,
                                                'factorno', nullif(r.FactorNo, ''), 'factordate', nullif(r.FactorDate, ''))) AS f) z),
           nullif(concat_ws(' ',
               CASE WHEN r.No !~ '^[0-9]{1,9}$' OR r.No ~ '^0+$' THEN 'شماره سند نامعتبر است' END,
               CASE WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.Date), false) THEN 'تاریخ سند نامعتبر است'
                    WHEN v_year.StartFiscalYear IS NULL OR r.Date < v_year.StartFiscalYear OR r.Date > v_year.EndFiscalYear
                         THEN 'تاریخ ورودی باید در محدوده سال مالی باشد.' END,
               CASE WHEN r.Kind IS NULL THEN 'نوع خرید نامعتبر است'
                    WHEN o.RecNo IS NULL THEN 'کالا نامعتبر است' END,
               CASE WHEN r.Unit = '2' AND r.Kind = 1 AND o.RecNo IS NOT NULL AND o.RNSecScruple IS NULL
                    THEN 'واحد سنجش کالا نامعتبر است' END,
               CASE WHEN r.Qty !~ '^[0-9]+(\.[0-9]+)?$' OR r.Qty ~ '^[0.]+$' THEN 'مقدار نامعتبر است' END,
               CASE WHEN r.Rate <> '' AND r.Rate !~ '^[0-9]+(\.[0-9]+)?$' THEN 'نرخ فاکتور نامعتبر است' END,
               CASE WHEN r.Amount <> '' AND r.Amount !~ '^[0-9]+(\.[0-9]+)?$' THEN 'مبلغ فاکتور نامعتبر است' END,
               CASE WHEN r.BarCode <> '' AND b.RecNo IS NULL THEN 'بارکد کالا نامعتبر است' END,
               CASE WHEN EXISTS (SELECT 1 FROM unnest(ARRAY[r.Freight, r.Discount, r.Percent, r.Other, r.Tax, r.Toll,
                                                            r.CurRate, r.CurAmount, r.CurEqual]) n(v)
                                  WHERE n.v <> '' AND n.v !~ '^[0-9]+(\.[0-9]+)?$')
                    THEN 'ارقام قیمت ردیف نامعتبر است' END,
               CASE WHEN r.Valuta <> '' AND cu.RecNo IS NULL THEN 'ارز نامعتبر است' END,
               CASE WHEN r.FactorDate <> '' AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.FactorDate), false)
                    THEN 'تاریخ فاکتور نامعتبر است' END,
               CASE WHEN r.Seller <> '' AND f.RecNo IS NULL THEN 'تفصیلی نامعتبر است' END,
               CASE WHEN r.CostCenter <> '' AND cc.RecNo IS NULL THEN 'مرکز مسئولیت نامعتبر است' END,
               CASE WHEN r.Project <> '' AND p.RecNo IS NULL THEN 'فعالیت نامعتبر است' END,
               CASE WHEN r.GroupFormal NOT IN ('', '0') AND gf.RecNo IS NULL THEN 'گروه تفصیلی نامعتبر است' END,
               CASE WHEN r.GroupCost NOT IN ('', '0') AND gc.RecNo IS NULL THEN 'گروه مرکز مسئولیت نامعتبر است' END,
               CASE WHEN r.GroupProject NOT IN ('', '0') AND gp.RecNo IS NULL THEN 'گروه فعالیت نامعتبر است' END,
               CASE WHEN r.Physical <> '' AND ph.RecNo IS NULL THEN 'محل فیزیکی نامعتبر است' END),
               ''),
           ph.RecNo, o.StylePrice,
           EXISTS (SELECT 1 FROM unnest(ARRAY[r.Rate, r.Amount, r.CurRate, r.CurAmount]) n(v)
                    WHERE n.v ~ '^[0-9]+(\.[0-9]+)?$' AND n.v::numeric <> 0), NULL
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) AS x(v)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS e FROM jsonb_each(x.v) k) l
     CROSS JOIN LATERAL (SELECT (e ->> 'row')::integer AS Row, coalesce(e ->> 'nodetection', '') AS No,
                                coalesce(e ->> 'datedetection', '') AS Date,
                                coalesce(e ->> 'sellercode', '') AS Seller, nullif(e ->> 'drecno', '') AS SellerKind,
                                coalesce(e ->> 'drefseller', '') AS GroupFormal,
                                coalesce(e ->> 'dcodesalecenter', '') AS CostCenter,
                                coalesce(e ->> 'drngroupcostformal', '') AS GroupCost,
                                coalesce(e ->> 'dcodeproject', '') AS Project,
                                coalesce(e ->> 'drngroupprojectformal', '') AS GroupProject,
                                coalesce(e ->> 'barcode', '') AS BarCode, coalesce(e ->> 'codeobject', '') AS Code,
                                coalesce(e ->> 'namescruple', '') AS Unit,
                                replace(coalesce(e ->> 'qty', ''), ',', '') AS Qty,
                                replace(coalesce(e ->> 'rate', ''), ',', '') AS Rate,
                                replace(coalesce(e ->> 'amount', ''), ',', '') AS Amount,
                                coalesce(e ->> 'des', '') AS Des,
                                replace(btrim(coalesce(e ->> 'aamountbelong', '')), ',', '') AS Freight,
                                replace(btrim(coalesce(e ->> 'damountbelong', '')), ',', '') AS Discount,
                                replace(btrim(coalesce(e ->> 'toleranceqty', '')), ',', '') AS Percent,
                                replace(btrim(coalesce(e ->> 'totalpureamount', '')), ',', '') AS Other,
                                replace(btrim(coalesce(e ->> 'pritlcqty', '')), ',', '') AS Tax,
                                replace(btrim(coalesce(e ->> 'fortlcqty', '')), ',', '') AS Toll,
                                replace(btrim(coalesce(e ->> 'currate', '')), ',', '') AS CurRate,
                                replace(btrim(coalesce(e ->> 'curamount', '')), ',', '') AS CurAmount,
                                replace(btrim(coalesce(e ->> 'curequalrate', '')), ',', '') AS CurEqual,
                                btrim(coalesce(e ->> 'namevaluta', '')) AS Valuta,
                                btrim(coalesce(e ->> 'advertno', '')) AS FactorNo,
                                btrim(coalesce(e ->> 'status', '')) AS FactorDate,
                                btrim(coalesce(e ->> 'codephysical', '')) AS Physical,
                                CASE coalesce(nullif(e ->> 'drefservicename', ''), '1')
                                     WHEN '1' THEN 1 WHEN '2' THEN 2 END AS Kind,
                                coalesce(e ->> 'sellername', '') AS TrackNo,
                                coalesce(e ->> 'servicename', '') AS TrackDate) r
      LEFT JOIN LATERAL (SELECT v.RecNo FROM View_Acc_ListFormal v
                          WHERE r.Seller <> '' AND v.Company = v_company AND v.CodeFormal = r.Seller AND v.Active = 1
                            AND (r.SellerKind IS NULL OR v.StateFormal::text = r.SellerKind) LIMIT 1) f ON true
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = v_company AND cc.CodeCostCenter = r.CostCenter AND cc.Active = 1
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = v_company AND p.CodeProject = r.Project AND p.Active = 1
      LEFT JOIN Tbl_Acc_DefineGroupFormal gf ON gf.Company = v_company AND gf.RecNo::text = r.GroupFormal
      LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = v_company AND gc.RecNo::text = r.GroupCost
      LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = v_company AND gp.RecNo::text = r.GroupProject
      LEFT JOIN LATERAL (SELECT s.RecNo, s.RNScruple, s.RNSecScruple, s.StylePrice FROM Sal.View_ObjectsAndServicesNew s
                          WHERE s.Company = v_company AND s.KindOfService = r.Kind AND s.Active = 1
                            AND s.CodeObject = r.Code LIMIT 1) o ON true
      LEFT JOIN LATERAL (SELECT c.RecNo FROM Tbl_Acc_DefineValuta c
                          WHERE r.Valuta <> '' AND c.Company = v_company
                            AND (c.NameValuta = r.Valuta OR c.CodeFormal = r.Valuta)
                          ORDER BY (c.NameValuta = r.Valuta) DESC, c.RecNo LIMIT 1) cu ON true
      LEFT JOIN LATERAL (SELECT pp.RecNo FROM Tbl_Clr_PhysicalPlace pp
                          WHERE pp.Company = v_company AND pp.RNCellar = p_cellar
                            AND CASE WHEN r.Physical <> '' THEN pp.CodePhysical = r.Physical ELSE pp.RNChild = 0 END
                          ORDER BY pp.RecNo LIMIT 1) ph ON true
      LEFT JOIN Tbl_Clr_ObjectBarCode b
        ON r.BarCode <> '' AND r.Kind = 1 AND b.Company = v_company AND b.RNObject = o.RecNo AND b.BarCode = r.BarCode
       AND b.RNScruple = CASE WHEN r.Unit = '2' THEN o.RNSecScruple ELSE o.RNScruple END;

    -- The price of a sound row: rate and amount as the save works them out, then the costing's totals.
    UPDATE pg_temp.Tmp_Buy_InvoiceImport t
       SET PriceError = nullif(concat_ws(' ',
               CASE WHEN t.Kind = 1 AND coalesce(t.StylePrice, 0) = 0 THEN 'روش قیمت گذاری کالا مشخص نشده (در «انبار و حسابداري انبار» → «کالا» → «روشهاي قيمت گذاري» تعیین می شود)' END,
               CASE WHEN t.Kind = 1 AND coalesce(t.StylePrice, 0) = 0 THEN NULL
                    WHEN c.Rate <> 0 AND c.Amount <> 0
                         AND NOT (c.Amount = round(c.Rate * c.Qty, 0) OR c.Amount = round(c.Rate * c.Qty, 3)
                                  OR c.Rate = round(c.Amount / c.Qty, 3))
                         THEN 'مبلغ ردیف با نرخ و مقدار آن برابر نیست.'
                    WHEN w.Rate < 1 THEN 'نرخ ورودی باید برابر یا بیشتر از یک ریال باشد' END,
               CASE WHEN w.Amount = 0 THEN 'مبلغ واقعی' END,
               CASE WHEN Clr.Fun_JsonNumber(t.Figures, 'centdiscount') > 100 THEN 'درصد تخفیف نامعتبر است.' END,
               CASE WHEN Clr.Fun_JsonNumber(t.Figures, 'tax') > 100 THEN 'درصد مالیات بر ارزش افزوده نامعتبر است.' END,
               CASE WHEN Clr.Fun_JsonNumber(t.Figures, 'toll') > 100 THEN 'درصد عوارض بر ارزش افزوده نامعتبر است.' END,
               CASE WHEN w.Amount <> 0 AND g.Total < 0 THEN 'جمع کل نمی تواند منفی باشد.'
                    WHEN w.Amount <> 0 AND g.Total = 0 THEN 'جمع کل نمی تواند صفر باشد.' END), '')
      FROM pg_temp.Tmp_Buy_InvoiceImport s
     CROSS JOIN LATERAL (SELECT s.Qty::numeric AS Qty, coalesce(s.Rate::numeric, 0) AS Rate,
                                coalesce(s.Amount::numeric, 0) AS Amount) c
     CROSS JOIN LATERAL (SELECT CASE WHEN c.Rate <> 0 THEN c.Rate ELSE round(c.Amount / c.Qty, 3) END AS Rate,
                                CASE WHEN c.Amount <> 0 THEN c.Amount ELSE round(c.Rate * c.Qty, 0) END AS Amount) w
     CROSS JOIN LATERAL (SELECT (Clr.Fun_PriceTotals(coalesce(s.Figures, '{}') || jsonb_build_object('totfactor', w.Amount),
                                                     v_company) ->> 'SumTotal')::numeric AS Total) g
     WHERE s.Row = t.Row AND s.Error IS NULL AND s.Priced;
    -- Such a row is saved unpriced.
    UPDATE pg_temp.Tmp_Buy_InvoiceImport t SET Rate = NULL, Amount = NULL, Figures = NULL
     WHERE t.PriceError IS NOT NULL;

    -- One invoice per number, date and follow-up number and date, of its sound rows only.
    FOR v_doc IN SELECT t.Number, t.DateDetection, t.TrackNo, t.TrackDate, min(t.Row) AS First
                   FROM pg_temp.Tmp_Buy_InvoiceImport t
                  WHERE t.Error IS NULL
                  GROUP BY t.Number, t.DateDetection, t.TrackNo, t.TrackDate ORDER BY min(t.Row)
    LOOP
        SELECT jsonb_build_object('RecNo', 0, 'IndexDocument', 1169, 'IndexState', 1, 'IndexBase', 1000,
                                  'DocumentNo', CASE WHEN v_manual THEN t.Number ELSE 0 END,
                                  'FiscalYear', p_fiscal_year, 'DocumentDate', t.DateDetection,
                                  'RNCellar', p_cellar, 'RNFormal', t.RNFormal, 'RNCostCenter', t.RNCostCenter,
                                  'RNProject', t.RNProject, 'RNGroupFormal', t.RNGroupFormal,
                                  'RNGroupCostFormal', t.RNGroupCostFormal,
                                  'RNGroupProjectFormal', t.RNGroupProjectFormal,
                                  'NoDetection', nullif(t.TrackNo, ''), 'DateDetection', nullif(t.TrackDate, ''))
          INTO v_header
          FROM pg_temp.Tmp_Buy_InvoiceImport t WHERE t.Row = v_doc.First;
        SELECT jsonb_agg(jsonb_build_object('DRecNo', 0, 'RNObject', t.RNObject, 'KindOfService', t.Kind,
                                            'RNScruple', t.RNScruple, 'RNBarCode', t.RNBarCode, 'Value', t.Qty,
                                            'Des', t.Des, 'RNPhysical', t.RNPhysical,
                                            'RateActual', t.Rate, 'TotRepair', t.Amount,
                                            'Price', t.Figures) ORDER BY t.Row)
          INTO v_lines
          FROM pg_temp.Tmp_Buy_InvoiceImport t
         WHERE t.Number = v_doc.Number AND t.DateDetection = v_doc.DateDetection AND t.TrackNo = v_doc.TrackNo
           AND t.TrackDate = v_doc.TrackDate AND t.Error IS NULL;
        BEGIN
            PERFORM dbo.SP_Buy_SaveInvoice(v_header, v_lines);
        EXCEPTION WHEN OTHERS THEN
            UPDATE pg_temp.Tmp_Buy_InvoiceImport t SET Error = SQLERRM
             WHERE t.Number = v_doc.Number AND t.DateDetection = v_doc.DateDetection AND t.TrackNo = v_doc.TrackNo
               AND t.TrackDate = v_doc.TrackDate AND t.Error IS NULL;
        END;
    END LOOP;

    RETURN QUERY SELECT t.Row, t.NoDetection, t.DateDetection,
                        coalesce(t.Error, ' در ردیف ' || t.Row || ' خطاهای زیر وجود دارد: ' || t.PriceError)
                   FROM pg_temp.Tmp_Buy_InvoiceImport t
                  WHERE t.Error IS NOT NULL OR t.PriceError IS NOT NULL ORDER BY t.Row;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveInvoiceFromExcell(text, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveInvoiceFromExcell(text, integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_SaveInvoiceFromExcell IS
    'Makes temporary purchase invoices from a workbook''s rows and returns the rows it refused. Called by the purchase invoice window''s Excel input.';
