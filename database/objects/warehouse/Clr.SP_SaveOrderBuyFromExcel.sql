-- Makes temporary purchase requests (1165) or orders (1166) from the rows of a workbook, in the caller's
-- transaction: rows with the same document number form one document, saved through Clr.SP_SaveOrderBuy
-- (its rights, 1341 or 1350, and its checks). Each row is checked first: document number, date in the fiscal
-- year, requester of the kind given, cost centre, activity, item by barcode or code, unit by name, quantity.
-- A refused row is left out and reported; a document the save refuses is left out whole, each of its rows
-- reported with the refusal. With manual numbering a document keeps the workbook's number.
-- p_rows: [{Row, NoDetection, DateDetection, SellerCode, DRecNo (the requester's detail-account kind),
--   DCodeSaleCenter, DRNGroupCostFormal, DCodeProject, DRNGroupProjectFormal, BarCode, CodeObject,
--   NameScruple, Qty, Des}], the workbook's rows from its fourth row.
-- Result: the refused rows, with the reason.
DROP FUNCTION IF EXISTS Clr.SP_SaveOrderBuyFromExcel(integer, text, jsonb);
CREATE FUNCTION Clr.SP_SaveOrderBuyFromExcel(p_kind integer, p_fiscal_year text, p_rows jsonb)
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
    IF p_kind IS NULL OR p_kind NOT IN (1165, 1166) THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE p_kind WHEN 1165 THEN 1341 ELSE 1350 END);
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = p_fiscal_year;
    v_manual := coalesce((SELECT n.Automatic FROM Tbl_Main_FiscalYearNumber n
                            JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
                           WHERE n.Company = v_company AND n.StartFiscalYear = p_fiscal_year
                             AND k.IndexDocument = p_kind LIMIT 1), 1) = 0;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_OrderBuyImport (Row integer, NoDetection text, DateDetection text,
        Number integer, RefFormal integer, RefCostCenter integer, RefProject integer, RNObject integer,
        RNScruple integer, Qty numeric, Des text, Error text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_OrderBuyImport');
    TRUNCATE pg_temp.Tmp_Clr_OrderBuyImport;
    INSERT INTO pg_temp.Tmp_Clr_OrderBuyImport
    SELECT r.Row, r.No, r.Date,
           CASE WHEN r.No ~ '^[0-9]{1,9}$' THEN r.No::integer END,
           f.RecNo, c.RecNo, p.RecNo, o.RecNo,
           CASE WHEN r.Unit = '' THEN o.RNScruple
                ELSE (SELECT s.RecNo FROM Tbl_Clr_DefineScruple s
                       WHERE s.Company = v_company AND s.NameScruple = r.Unit
                         AND s.RecNo IN (o.RNScruple, o.RNSecScruple) LIMIT 1) END,
           CASE WHEN replace(r.Qty, ',', '') ~ '^[0-9]+(\.[0-9]+)?$' THEN replace(r.Qty, ',', '')::numeric END,
           nullif(r.Des, ''),
           CASE WHEN r.No !~ '^[0-9]{1,9}$' THEN 'شماره سند نامعتبر است'
                WHEN r.No::integer = 0 THEN 'شماره سند نامعتبر است'
                WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.Date), false) THEN 'تاریخ سند نامعتبر است'
                WHEN v_year.StartFiscalYear IS NULL OR r.Date < v_year.StartFiscalYear OR r.Date > v_year.EndFiscalYear
                     THEN 'تاریخ ورودی باید در محدوده سال مالی باشد.'
                WHEN r.Seller <> '' AND f.RecNo IS NULL THEN 'درخواست کننده یافت نشد'
                WHEN r.CostCenter <> '' AND c.RecNo IS NULL THEN 'مرکز مسئولیت یافت نشد'
                WHEN r.Project <> '' AND p.RecNo IS NULL THEN 'فعالیت یافت نشد'
                WHEN o.RecNo IS NULL THEN 'کالا یافت نشد'
                WHEN r.Unit <> '' AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineScruple s
                                                   WHERE s.Company = v_company AND s.NameScruple = r.Unit
                                                     AND s.RecNo IN (o.RNScruple, o.RNSecScruple))
                     THEN 'واحد سنجش کالا نامعتبر است'
                WHEN replace(r.Qty, ',', '') !~ '^[0-9]+(\.[0-9]+)?$' THEN 'مقدار درخواست را وارد کنید.'
                WHEN replace(r.Qty, ',', '')::numeric <= 0 THEN 'مقدار درخواست را وارد کنید.' END
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) AS x(v)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS e FROM jsonb_each(x.v) k) l
     CROSS JOIN LATERAL (SELECT (e ->> 'row')::integer AS Row, coalesce(e ->> 'nodetection', '') AS No,
                                coalesce(e ->> 'datedetection', '') AS Date, coalesce(e ->> 'sellercode', '') AS Seller,
                                nullif(e ->> 'drecno', '') AS SellerKind, coalesce(e ->> 'dcodesalecenter', '') AS CostCenter,
                                coalesce(e ->> 'dcodeproject', '') AS Project, coalesce(e ->> 'barcode', '') AS BarCode,
                                coalesce(e ->> 'codeobject', '') AS Code, coalesce(e ->> 'namescruple', '') AS Unit,
                                coalesce(e ->> 'qty', '') AS Qty, coalesce(e ->> 'des', '') AS Des) r
      LEFT JOIN LATERAL (SELECT v.RecNo FROM View_Acc_ListFormal v
                          WHERE r.Seller <> '' AND v.Company = v_company AND v.CodeFormal = r.Seller AND v.Active = 1
                            AND v.StateFormal IN (2, 3)
                            AND (r.SellerKind IS NULL OR v.StateFormal::text = r.SellerKind) LIMIT 1) f ON true
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = v_company AND c.CodeCostCenter = r.CostCenter AND c.Active = 1
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = v_company AND p.CodeProject = r.Project AND p.Active = 1
      LEFT JOIN LATERAL (SELECT d.RecNo, d.RNScruple, d.RNSecScruple FROM Tbl_Clr_DefineObject d
                          WHERE d.Company = v_company AND d.Active = 1
                            AND (d.CodeObject = r.Code
                                 OR d.RecNo = (SELECT b.RNObject FROM Tbl_Clr_ObjectBarCode b
                                                WHERE r.BarCode <> '' AND b.Company = v_company AND b.BarCode = r.BarCode
                                                LIMIT 1))
                          ORDER BY (d.CodeObject = r.Code) LIMIT 1) o ON true;

    -- One document per number, each saved under a savepoint so that a refused one leaves the others.
    FOR v_doc IN SELECT t.Number, min(t.Row) AS First FROM pg_temp.Tmp_Clr_OrderBuyImport t
                  WHERE t.Error IS NULL GROUP BY t.Number ORDER BY min(t.Row)
    LOOP
        SELECT jsonb_build_object('RecNo', 0, 'Company', v_company, 'IndexDocument', p_kind, 'Version', 0,
                                  'DocumentNo', CASE WHEN v_manual THEN t.Number ELSE 0 END,
                                  'FiscalYear', p_fiscal_year, 'DocumentDate', t.DateDetection,
                                  'NeedDate', t.DateDetection, 'RefFormal', t.RefFormal,
                                  'RefCostCenter', t.RefCostCenter, 'RefProject', t.RefProject)
          INTO v_header
          FROM pg_temp.Tmp_Clr_OrderBuyImport t WHERE t.Row = v_doc.First;
        SELECT jsonb_agg(jsonb_build_object('DRecNo', 0, 'RNObject', t.RNObject, 'RNScruple', t.RNScruple,
                                            'RqstQty', t.Qty::text, 'DRefCostCenter', t.RefCostCenter,
                                            'DRefProject', t.RefProject, 'Des', t.Des) ORDER BY t.Row)
          INTO v_lines
          FROM pg_temp.Tmp_Clr_OrderBuyImport t WHERE t.Number = v_doc.Number AND t.Error IS NULL;
        BEGIN
            PERFORM Clr.SP_SaveOrderBuy(v_header, v_lines);
        EXCEPTION WHEN OTHERS THEN
            UPDATE pg_temp.Tmp_Clr_OrderBuyImport t SET Error = SQLERRM
             WHERE t.Number = v_doc.Number AND t.Error IS NULL;
        END;
    END LOOP;

    RETURN QUERY SELECT t.Row, t.NoDetection, t.DateDetection, t.Error FROM pg_temp.Tmp_Clr_OrderBuyImport t
                  WHERE t.Error IS NOT NULL ORDER BY t.Row;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveOrderBuyFromExcel(integer, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveOrderBuyFromExcel(integer, text, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SaveOrderBuyFromExcel IS
    'Makes temporary purchase requests or orders from a workbook''s rows and returns the rows it refused. Called by the purchase request and order window''s Excel input (OrderBuyData::fImport).';
