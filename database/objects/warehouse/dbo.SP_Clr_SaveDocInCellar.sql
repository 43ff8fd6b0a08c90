-- The warehouse documents of a contractor's purchase invoice, all in the caller's transaction: a receipt of
-- the products into each warehouse the product rows name (kind 1005 when the first product's inventory
-- kind is 4, else 1004), each row based on its invoice row, and the issue (1121) of the consumed materials
-- from the contractor's warehouse (the warehouse whose CodeCellarage is the code of the invoice rows'
-- detail account), each row based on the receipt row of its product. Every document goes through the
-- warehouse save in the user's name (the kinds' insert rights, the warehouses', numbering, the closed year,
-- counts, opening date and pricing checks, stock), so a refusal anywhere leaves none of them. The invoice
-- is locked first and one whose rows a document is already based on is refused, so it is issued once.
--
-- p_products: [{Key, RefDRecNo (invoice row), RNCellar, RNObject, RNScruple, Value, Des, MethodsCode}];
--   rows without a positive quantity are passed over.
-- p_consumptions: [{Product (a product's Key), RNObject, RNScruple, Value, Des}].
-- Result: one line per document issued, each after a line break.
DROP FUNCTION IF EXISTS dbo.SP_Clr_SaveDocInCellar(integer, jsonb, jsonb, integer);
CREATE FUNCTION dbo.SP_Clr_SaveDocInCellar(p_invoice integer, p_products jsonb, p_consumptions jsonb,
                                           p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    inv Tbl_Clr_HeadDocument%ROWTYPE;
    v_kind integer;
    v_kind_name text;
    v_base_list text;
    v_contractor record;
    v_cellar record;
    v_recno integer;
    v_messages text := '';
    v_text text;
BEGIN
    SELECT * INTO inv FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = p_invoice FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فاکتور یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT string_agg(' در ' || c.NameCellar || 'به شماره ' || d.DocumentNo || ' در تاريخ ' || d.DocumentDate || '*',
                      '' ORDER BY d.RecNo) INTO v_text
      FROM Tbl_Clr_HeadDocument d
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.RNCellar
     WHERE d.Company = v_company
       AND d.RecNo IN (SELECT r.RefRecNo FROM Tbl_Clr_DetailDocument r
                         JOIN Tbl_Clr_DetailDocument i ON i.Company = r.Company AND i.DRecNo = r.RecNoAdvert
                        WHERE r.Company = v_company AND r.IndexAdvert = inv.IndexDocument AND i.RefRecNo = p_invoice);
    IF v_text IS NOT NULL THEN
        RAISE EXCEPTION '%', 'رسید ' || v_text || ' براي اين فاکتور قبلا صادر گرديده است.' USING ERRCODE = 'check_violation';
    END IF;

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

    SELECT CASE WHEN k.CodeKind = '4' THEN 1005 ELSE 1004 END INTO v_kind
      FROM pg_temp.Tmp_Clr_Products t
      JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = t.RNObject
      LEFT JOIN Tbl_Clr_DefineCellarKind k
        ON k.Company = o.Company
       AND k.CodeKind = left(o.CodeObject, coalesce((SELECT m.ClrLenKind FROM Main.Tbl_SystemManager m
                                                      WHERE m.Company = v_company), 1))
     ORDER BY t.Line LIMIT 1;
    v_kind := coalesce(v_kind, 1004);
    SELECT s.NameKind, s.IndexBase INTO v_kind_name, v_base_list FROM Tbl_Clr_SetupDocuments s
     WHERE s.Company = v_company AND s.IndexKind = v_kind;
    IF NOT inv.IndexDocument::text = ANY (string_to_array(replace(coalesce(v_base_list, ''), ' ', ''), ',')) THEN
        RAISE EXCEPTION '%', 'سند از نوع "' || coalesce(v_kind_name, '') || '" نمی تواند مبنای خرید خدمات باشد؛ تنظیمات اسناد انبار را اصلاح نمایید!'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT c.RecNo, c.NameCellar INTO v_contractor
      FROM Tbl_Clr_DefineCellar c
     WHERE c.Company = v_company
       AND c.CodeCellarage IN (SELECT f.CodeFormal FROM Tbl_Clr_DetailDocument i
                                 JOIN View_Acc_ListFormal f ON f.Company = i.Company AND f.RecNo = i.RNDFormal
                                WHERE i.Company = v_company AND i.RefRecNo = p_invoice)
     ORDER BY c.RecNo LIMIT 1;
    IF v_contractor.RecNo IS NULL THEN
        RAISE EXCEPTION 'انبار پیمانکار مشخص نشده است!' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Products t
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument i WHERE i.Company = v_company
                                     AND i.RefRecNo = p_invoice AND i.DRecNo = t.RefDRecNo)) THEN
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
            jsonb_build_object('Company', v_company, 'IndexDocument', v_kind, 'FiscalYear', inv.FiscalYear,
                               'DocumentDate', inv.DocumentDate, 'RNCellar', v_cellar.RNCellar,
                               'RNFormal', inv.RNFormal, 'RNProject', inv.RNProject, 'RNCostCenter', inv.RNCostCenter,
                               'RNGroupCostFormal', inv.RNGroupCostFormal,
                               'RNGroupProjectFormal', inv.RNGroupProjectFormal, 'IndexBase', inv.IndexDocument,
                               'AutoPrice', 0),
            (SELECT jsonb_agg(jsonb_build_object(
                        'RecNoAdvert', t.RefDRecNo, 'IndexAdvert', inv.IndexDocument, 'AdvertNo', inv.DocumentNo,
                        'RNObject', t.RNObject, 'RNScruple', t.RNScruple, 'Value', t.Value::text,
                        'RNFormal', i.RNDFormal, 'RNCostCenter', i.RNDCostCenter, 'RNProject', i.RNDProject,
                        'DRNGroupFormal', i.DRNGroupFormal, 'DRNGroupCostFormal', i.DRNGroupCostFormal,
                        'DRNGroupProjectFormal', i.DRNGroupProjectFormal, 'Des', t.Des, 'MethodsCode', t.MethodsCode,
                        'RNPhysical', Clr.Fun_DefaultPlace(v_company, t.RNCellar, t.RNObject)) ORDER BY t.Line)
               FROM pg_temp.Tmp_Clr_Products t
               JOIN Tbl_Clr_DetailDocument i ON i.Company = v_company AND i.DRecNo = t.RefDRecNo
              WHERE t.RNCellar = v_cellar.RNCellar));
        UPDATE pg_temp.Tmp_Clr_Products t SET Receipt = v_recno, DRecNo = d.DRecNo
          FROM (SELECT t2.Line, row_number() OVER (ORDER BY t2.Line) AS n FROM pg_temp.Tmp_Clr_Products t2
                 WHERE t2.RNCellar = v_cellar.RNCellar) k
          JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.RefRecNo = v_recno
         WHERE k.Line = t.Line AND d.Row = k.n;
        v_messages := v_messages || E'\r\n' || CASE v_kind WHEN 1005 THEN 'سند رسید محصول انبار با شماره "'
                                                         ELSE 'سند رسید نیمه ساخته انبار با شماره "' END
            || (SELECT h.DocumentNo FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = v_recno)
            || ' در ' || v_cellar.NameCellar || '" صادر شد.*';
    END LOOP;

    v_messages := v_messages || coalesce(dbo.SP_Clr_SaveDocOutCellar(inv, v_kind, v_contractor.RecNo, p_consumptions), '');
    RETURN v_messages;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_SaveDocInCellar(integer, jsonb, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_SaveDocInCellar(integer, jsonb, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_SaveDocInCellar IS
    'Issues the product receipts and the consumption issue of a contractor''s invoice in one transaction; returns their messages. Called by the products and consumptions window.';
