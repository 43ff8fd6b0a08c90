-- The product receipts of a contractor's work, one per warehouse the product rows name (kind 1005 when the
-- first product's inventory kind is 4, else 1004), each row based on the base row (an invoice or service
-- purchase row) it names, through the warehouse save in the user's name and the caller's transaction.
-- inv: the base document as a warehouse header (company, kind, number, fiscal year, date, counterpart,
-- cost centre, activity and their groups); p_contractor: the contractor's warehouse (null: refused);
-- p_base: the base document's rows [{DRecNo, RNDFormal, RNDCostCenter, RNDProject, DRNGroupFormal,
-- DRNGroupCostFormal, DRNGroupProjectFormal}]; p_products: [{Key, RefDRecNo, RNCellar, RNObject, RNScruple,
-- Value, Des, MethodsCode}], rows without a positive quantity passed over. Leaves pg_temp.Tmp_Clr_Products
-- numbered with each product's receipt and row for the consumption issue (dbo.SP_Clr_SaveDocOutCellar).
-- The caller locks the base document and refuses one already issued.
DROP FUNCTION IF EXISTS Clr.SP_SaveContractorReceipts(Tbl_Clr_HeadDocument, integer, jsonb, jsonb);
CREATE FUNCTION Clr.SP_SaveContractorReceipts(inv Tbl_Clr_HeadDocument, p_contractor integer, p_base jsonb,
                                              p_products jsonb, OUT Kind integer, OUT Messages text)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := inv.Company;
    v_kind_name text;
    v_base_list text;
    v_cellar record;
    v_recno integer;
BEGIN
    Messages := '';
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_ContractorBase (DRecNo integer, RNDFormal integer,
        RNDCostCenter integer, RNDProject integer, DRNGroupFormal integer, DRNGroupCostFormal integer,
        DRNGroupProjectFormal integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_ContractorBase');
    TRUNCATE pg_temp.Tmp_Clr_ContractorBase;
    INSERT INTO pg_temp.Tmp_Clr_ContractorBase
    SELECT * FROM jsonb_to_recordset(Clr.Fun_LowerKeys(coalesce(p_base, '[]')))
        AS b(drecno integer, rndformal integer, rndcostcenter integer, rndproject integer, drngroupformal integer,
             drngroupcostformal integer, drngroupprojectformal integer);

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_Products (Line integer, Key text, RefDRecNo integer, RNCellar integer,
        RNObject integer, RNScruple integer, Value numeric, Des text, MethodsCode integer, Receipt integer,
        DRecNo integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Products');
    TRUNCATE pg_temp.Tmp_Clr_Products;
    INSERT INTO pg_temp.Tmp_Clr_Products
    SELECT x.n, coalesce(x.r ->> 'key', x.n::text), nullif(x.r ->> 'refdrecno', '')::integer,
           nullif(nullif(x.r ->> 'rncellar', '')::integer, 0), nullif(x.r ->> 'rnobject', '')::integer,
           nullif(x.r ->> 'rnscruple', '')::integer, Clr.Fun_Number(x.r ->> 'value'), x.r ->> 'des',
           nullif(x.r ->> 'methodscode', '')::integer, NULL, NULL
      FROM jsonb_array_elements(Clr.Fun_LowerKeys(coalesce(p_products, '[]'))) WITH ORDINALITY AS x(r, n)
     WHERE coalesce(Clr.Fun_Number(x.r ->> 'value'), 0) > 0;

    SELECT CASE WHEN k.CodeKind = '4' THEN 1005 ELSE 1004 END INTO Kind
      FROM pg_temp.Tmp_Clr_Products t
      JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = t.RNObject
      LEFT JOIN Tbl_Clr_DefineCellarKind k
        ON k.Company = o.Company
       AND k.CodeKind = left(o.CodeObject, coalesce((SELECT m.ClrLenKind FROM Main.Tbl_SystemManager m
                                                      WHERE m.Company = v_company), 1))
     ORDER BY t.Line LIMIT 1;
    Kind := coalesce(Kind, 1004);
    SELECT s.NameKind, s.IndexBase INTO v_kind_name, v_base_list FROM Tbl_Clr_SetupDocuments s
     WHERE s.Company = v_company AND s.IndexKind = Kind;
    IF NOT inv.IndexDocument::text = ANY (string_to_array(replace(coalesce(v_base_list, ''), ' ', ''), ',')) THEN
        RAISE EXCEPTION '%', 'سند از نوع "' || coalesce(v_kind_name, '') || '" نمی تواند مبنای خرید خدمات باشد؛ تنظیمات اسناد انبار را اصلاح نمایید!'
            USING ERRCODE = 'check_violation';
    END IF;
    IF p_contractor IS NULL THEN
        RAISE EXCEPTION 'انبار پیمانکار مشخص نشده است!' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Products t
                WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_ContractorBase b WHERE b.DRecNo = t.RefDRecNo)) THEN
        RAISE EXCEPTION 'برای اسناد رسید ردیف فاکتور مشخص نشده است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Products t WHERE t.RNCellar IS NULL) THEN
        RAISE EXCEPTION 'برای اسناد رسید انبار مشخص نشده است' USING ERRCODE = 'check_violation';
    END IF;

    -- One receipt per warehouse.
    FOR v_cellar IN SELECT DISTINCT t.RNCellar, c.NameCellar FROM pg_temp.Tmp_Clr_Products t
                      JOIN Tbl_Clr_DefineCellar c ON c.Company = v_company AND c.RecNo = t.RNCellar
                     ORDER BY t.RNCellar LOOP
        v_recno := dbo.SP_Clr_SaveDocument(
            jsonb_build_object('Company', v_company, 'IndexDocument', Kind, 'FiscalYear', inv.FiscalYear,
                               'DocumentDate', inv.DocumentDate, 'RNCellar', v_cellar.RNCellar,
                               'RNFormal', inv.RNFormal, 'RNProject', inv.RNProject, 'RNCostCenter', inv.RNCostCenter,
                               'RNGroupCostFormal', inv.RNGroupCostFormal,
                               'RNGroupProjectFormal', inv.RNGroupProjectFormal, 'IndexBase', inv.IndexDocument,
                               'AutoPrice', 0),
            (SELECT jsonb_agg(jsonb_build_object(
                        'RecNoAdvert', t.RefDRecNo, 'IndexAdvert', inv.IndexDocument, 'AdvertNo', inv.DocumentNo,
                        'RNObject', t.RNObject, 'RNScruple', t.RNScruple, 'Value', t.Value::text,
                        'RNFormal', b.RNDFormal, 'RNCostCenter', b.RNDCostCenter, 'RNProject', b.RNDProject,
                        'DRNGroupFormal', b.DRNGroupFormal, 'DRNGroupCostFormal', b.DRNGroupCostFormal,
                        'DRNGroupProjectFormal', b.DRNGroupProjectFormal, 'Des', t.Des, 'MethodsCode', t.MethodsCode,
                        'RNPhysical', Clr.Fun_DefaultPlace(v_company, t.RNCellar, t.RNObject)) ORDER BY t.Line)
               FROM pg_temp.Tmp_Clr_Products t
               JOIN pg_temp.Tmp_Clr_ContractorBase b ON b.DRecNo = t.RefDRecNo
              WHERE t.RNCellar = v_cellar.RNCellar));
        UPDATE pg_temp.Tmp_Clr_Products t SET Receipt = v_recno, DRecNo = d.DRecNo
          FROM (SELECT t2.Line, row_number() OVER (ORDER BY t2.Line) AS n FROM pg_temp.Tmp_Clr_Products t2
                 WHERE t2.RNCellar = v_cellar.RNCellar) k
          JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.RefRecNo = v_recno
         WHERE k.Line = t.Line AND d.Row = k.n;
        Messages := Messages || E'\r\n' || CASE Kind WHEN 1005 THEN 'سند رسید محصول انبار با شماره "'
                                                  ELSE 'سند رسید نیمه ساخته انبار با شماره "' END
            || (SELECT h.DocumentNo FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = v_recno)
            || ' در ' || v_cellar.NameCellar || '" صادر شد.*';
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveContractorReceipts(Tbl_Clr_HeadDocument, integer, jsonb, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_SaveContractorReceipts IS
    'Issues the product receipts of a contractor''s work per warehouse. Called by dbo.SP_Clr_SaveDocInCellar and dbo.SP_Buy_SaveDocInCellar.';
