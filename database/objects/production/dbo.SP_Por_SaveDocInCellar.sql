-- Issues the warehouse documents of a confirmed work report (the kind's right, dbo.Fun_Por_ReportRight:
-- 7242 for a daily report, 7251 for a project report), each through the warehouse's own
-- save (dbo.SP_Clr_SaveDocument: its rights, checks, numbering, stock and costing rows), all in the caller's
-- transaction, so that a refusal of any leaves none. Receipts into the report's production warehouse first:
-- the main products' confirmed quantities (the station's product type 1, or a product the station does not
-- list) as a product receipt (1005 for inventory kind code 4, 1004 for 5, 1006 into a consignment
-- warehouse), the normal waste's (type 3) as a production waste receipt (1010); each row stands on its
-- product row (base 4002, the report's number). Then the consumption of the main products, each row on the
-- receipt row of its product: from the consumption warehouse (1121, or 1085 from a consignment warehouse),
-- and the rows marked for services from the service consumption warehouse (1136). A by-product's
-- consumption leaves by a conversion issue (1127) and the by-product comes in by a conversion receipt (1008)
-- on it. A main product's consumption of an item (with its attribute text) that a warehouse document issued
-- on a production order of its station product (an order on the process, 4003) goes instead on that
-- document's row, by a consumption issue of its own per such document (its kind, number and date), when the
-- product has a receipt, so that the report keeps being found by its documents; an issue of the consumption
-- warehouse itself is no such base (what it issued left the warehouse already), and a kind the consumption
-- issue's settings do not take as a base refuses the run. Documents already issued for the report refuse
-- the run, as do the rows standing on production order rows that bring in more than is left of them. Returns
-- one line per document issued, as the warehouse names them. A project report (4004) has
-- no consumption: it gives the receipts only, its by-products with its main products, each row costed to
-- the project of its product's activity row.
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveDocInCellar(p_company integer, p_recno integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
    r Tbl_Por_DailyReport;
    v_len integer;
    v_project record;
    v_doc record;
    v_kind integer;
    v_cellar integer;
    v_messages text := '';
    v_lines jsonb;
    v_doc_out record;
    v_specials boolean;
    v_base record;
    v_order_rows integer[] := '{}';
    v_types jsonb;
    v_kinds text[];
    v_consigned boolean;
BEGIN
    SELECT * INTO r FROM Tbl_Por_DailyReport d
     WHERE d.Company = v_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گزارش کار پیدا نشد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM dbo.Fun_Por_RequireRight(dbo.Fun_Por_ReportRight(r.IndexDocument, 'Documents'));
    IF r.Status <> 2 THEN
        RAISE EXCEPTION 'گزارش کار تایید نشده است' USING ERRCODE = 'check_violation';
    END IF;
    IF r.RNCellarpro IS NULL THEN
        RAISE EXCEPTION 'انبار تولید مشخص نشده امکان صدور نیست .' USING ERRCODE = 'check_violation';
    END IF;
    IF dbo.Fun_Por_ReportHasDocuments(v_company, p_recno) THEN
        RAISE EXCEPTION '%', 'رسید ' || (SELECT string_agg(' در ' || c.NameCellar || 'به شماره ' || h.DocumentNo
                                                       || ' در تاريخ ' || h.DocumentDate || '*', '' ORDER BY h.RecNo)
                                           FROM Tbl_Clr_HeadDocument h
                                           JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
                                          WHERE h.Company = v_company AND h.RecNo IN (
                                                    SELECT d.RefRecNo FROM Tbl_Clr_DetailDocument d
                                                     WHERE d.Company = v_company AND d.IndexAdvert = 4002
                                                       AND ((d.AdvertNo = r.ReportNo::bigint
                                                             AND d.DFiscalYear = r.FiscalYear)
                                                            OR d.RecNoAdvert IN (
                                                                SELECT b.DRecNo
                                                                  FROM dbo.Fun_Por_ReportBaseRows(v_company, d.DIndexDocument, NULL) b
                                                                 WHERE b.RefRecNo = p_recno))))
            || ' براي اين گزارش کار قبلا صادر گرديده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(nullif(ClrLenKind, 0), 1) INTO v_len FROM Main.Tbl_SystemManager WHERE Company = v_company;
    v_len := coalesce(v_len, 1);

    -- Each product row with its type and receipt kind (work tables as the report's save keeps its own).
    IF to_regclass('pg_temp.tmp_por_docproducts') IS NULL THEN
        CREATE TEMP TABLE Tmp_Por_DocProducts (DRecNo integer, Row integer, RNObject integer, RNScruple integer,
            MethodsCode integer, ConfirmedValue numeric, Des varchar(200), SerialObject varchar(4000),
            ProductType integer, Kind integer, ReceiptRow integer, ReceiptKind integer, ReceiptNo bigint)
            ON COMMIT DELETE ROWS;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_DocProducts');
    DELETE FROM pg_temp.Tmp_Por_DocProducts;
    -- The station's product types by product and method, the inventory kinds and the warehouse's kind read
    -- once, and the rows given theirs by value, each item looked up by its key alone (the company checked on
    -- what the key finds): joined in the statement, a plan made while the statistics read the report's
    -- product rows as one aggregated the station's products again for every row, and one made while they
    -- knew no item of the company read all its items for every row (a report of 200 rows 3-8 ms against
    -- 0.8).
    v_types := (SELECT jsonb_object_agg(t.Product, t.ProductType)
                  FROM (SELECT sp.RNProduct || '/' || coalesce(sp.MethodsCode, 0) AS Product,
                               min(sp.ProductType) AS ProductType
                          FROM Tbl_Por_ProductionLineStation s
                          JOIN Tbl_Por_StationProducts sp ON sp.Company = s.Company AND sp.RefDRecNo = s.RowID
                         WHERE s.Company = v_company AND s.ParentKind = 2 AND s.RefDRecNo = r.RNProductionActivity
                           AND s.RNCostCenter = r.RNCostCenter
                         GROUP BY 1) t);
    v_kinds := ARRAY(SELECT k.CodeKind FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = v_company);
    v_consigned := coalesce((SELECT c.IsAmani = 1 FROM Tbl_Clr_DefineCellar c
                          WHERE c.Company = v_company AND c.RecNo = r.RNCellarpro), false);
    INSERT INTO pg_temp.Tmp_Por_DocProducts
    SELECT p.DRecNo, p.Row, p.RNObject, p.RNScruple, p.MethodsCode, p.ConfirmedValue, p.Des, p.SerialObject,
           coalesce((v_types ->> (p.RNObject || '/' || coalesce(p.MethodsCode, 0)))::integer, 1),
           CASE WHEN v_consigned THEN 1006
                WHEN left(o.CodeObject, v_len) = ANY (v_kinds)
                THEN CASE left(o.CodeObject, v_len) WHEN '4' THEN 1005 WHEN '5' THEN 1004 END END,
           NULL, NULL, NULL
      FROM Tbl_Por_ProductionObject p
      LEFT JOIN LATERAL (SELECT o.Company, o.CodeObject FROM Tbl_Clr_DefineObject o
                          WHERE o.RecNo = p.RNObject OFFSET 0) o ON o.Company = v_company
     WHERE p.Company = v_company AND p.RefRecNo = p_recno;
    UPDATE pg_temp.Tmp_Por_DocProducts SET Kind = 1010 WHERE ProductType = 3;
    -- A project report consumes nothing to convert: its by-products come in with its main products.
    IF r.IndexDocument = 4004 THEN
        UPDATE pg_temp.Tmp_Por_DocProducts SET ProductType = 1 WHERE ProductType = 2;
    END IF;
    -- What the product rows consumed, read once by their keys: every later step reads this copy, so that
    -- none of them depends on what the planner knows of the row tables.
    IF to_regclass('pg_temp.tmp_por_docwaster') IS NULL THEN
        CREATE TEMP TABLE Tmp_Por_DocWaster (RowID integer, RefDRecNo integer, Row integer, RNObject integer,
            RNScruple integer, Value numeric, Des varchar(200), SerialObject varchar(4000), Selected integer)
            ON COMMIT DELETE ROWS;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_DocWaster');
    DELETE FROM pg_temp.Tmp_Por_DocWaster;
    INSERT INTO pg_temp.Tmp_Por_DocWaster
    SELECT w.RowID, w.RefDRecNo, w.Row, w.RNObject, w.RNScruple, w.Value, w.Des, w.SerialObject, w.Selected
      FROM Tbl_Por_WasterObject w
     WHERE w.Company = v_company AND w.RefDRecNo = ANY (ARRAY(SELECT t.DRecNo FROM pg_temp.Tmp_Por_DocProducts t));
    ANALYZE pg_temp.Tmp_Por_DocProducts, pg_temp.Tmp_Por_DocWaster;
    -- Whether any of the rows carries attributes or serials for its warehouse rows (most reports none).
    v_specials := EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial s
                           WHERE s.Company = v_company AND s.TagSystem = 5
                             AND s.RefProdObject = ANY (ARRAY(SELECT t.DRecNo FROM pg_temp.Tmp_Por_DocProducts t)))
               OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial s
                           WHERE s.Company = v_company AND s.TagSystem = 6
                             AND s.RefWasterObject = ANY (ARRAY(SELECT w.RowID FROM pg_temp.Tmp_Por_DocWaster w)))
               OR EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s
                           WHERE s.Company = v_company AND s.TagSystem = 4
                             AND s.RefDRecNoClr = ANY (ARRAY(SELECT t.DRecNo FROM pg_temp.Tmp_Por_DocProducts t)))
               OR EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s
                           WHERE s.Company = v_company AND s.TagSystem = 3
                             AND s.RefDRecNoClr = ANY (ARRAY(SELECT w.RowID FROM pg_temp.Tmp_Por_DocWaster w)));
    -- The report's project: its first activity row's.
    SELECT a.RNProject, a.RNGroupProjectFormal INTO v_project
      FROM Tbl_Por_ProjectObject a JOIN pg_temp.Tmp_Por_DocProducts t ON t.DRecNo = a.RefDRecNo
     WHERE a.Company = v_company AND a.RefDRecNo = ANY (ARRAY(SELECT t.DRecNo FROM pg_temp.Tmp_Por_DocProducts t))
     ORDER BY t.Row, a.Row LIMIT 1;

    -- What the report's rows standing on production order rows bring in counts against those orders (the
    -- warehouse's count, Clr.Fun_BaseTakes): no more than is left of each, under the order rows' locks.
    PERFORM 1 FROM Tbl_Por_DetailRequest d
     WHERE d.Company = v_company
       AND d.DRecNo IN (SELECT p.RecNoAdvert FROM Tbl_Por_ProductionObject p
                         WHERE p.Company = v_company AND p.RefRecNo = p_recno AND p.RecNoAdvert > 0)
     ORDER BY d.DRecNo FOR UPDATE OF d;
    -- (most reports stand on no order: then no remainders are reckoned)
    IF FOUND AND EXISTS (SELECT 1 FROM (SELECT p.RecNoAdvert, sum(p.ConfirmedValue) AS Taken FROM Tbl_Por_ProductionObject p
                               WHERE p.Company = v_company AND p.RefRecNo = p_recno AND p.RecNoAdvert > 0
                               GROUP BY p.RecNoAdvert) t
                 JOIN dbo.Fun_Por_OrderRemainders(v_company, r.FiscalYear, '', 1121) o ON o.DRecNo = t.RecNoAdvert
                WHERE t.Taken > o.Debris) THEN
        RAISE EXCEPTION 'مقدار رسید بیش از مانده دستور ساخت است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('Por.DailyReportDocuments', true);
    -- Receipts: one of the main products (the kind of the first of them), one of the normal waste.
    FOR v_doc IN
        SELECT DISTINCT ON (t.ProductType = 3) t.ProductType = 3 AS Waste, t.Kind
          FROM pg_temp.Tmp_Por_DocProducts t
         WHERE t.ProductType IN (1, 3) AND t.ConfirmedValue > 0
         ORDER BY t.ProductType = 3, t.Row
    LOOP
        IF v_doc.Kind IS NULL THEN
            RAISE EXCEPTION 'کالای محصول گزارش کار از نوع محصول یا نیمه ساخته نیست؛ کد کالا را برسی نمایید!'
                USING ERRCODE = 'check_violation';
        END IF;
        SELECT jsonb_agg(jsonb_build_object(
                   'RNObject', t.RNObject, 'RNScruple', t.RNScruple, 'Value', t.ConfirmedValue::text,
                   'Des', coalesce(t.Des, ' '), 'SerialObject', t.SerialObject, 'MethodsCode', t.MethodsCode,
                   'IndexAdvert', 4002, 'RecNoAdvert', t.DRecNo, 'AdvertNo', r.ReportNo::bigint)
                   || CASE WHEN r.IndexDocument = 4004
                           THEN coalesce((SELECT jsonb_strip_nulls(jsonb_build_object(
                                                     'RNProject', a.RNProject,
                                                     'DRNGroupProjectFormal', a.RNGroupProjectFormal))
                                            FROM Tbl_Por_ProjectObject a
                                           WHERE a.Company = v_company AND a.RefDRecNo = t.DRecNo
                                           ORDER BY a.Row LIMIT 1), '{}')
                           ELSE '{}' END
                   || CASE WHEN v_specials THEN dbo.Fun_Por_RowSpecialLink(v_company, 5, t.DRecNo) ELSE '{}' END ORDER BY t.Row)
          INTO v_lines
          FROM pg_temp.Tmp_Por_DocProducts t
         WHERE t.ConfirmedValue > 0 AND (t.ProductType = 3) = v_doc.Waste AND t.ProductType IN (1, 3);
        v_doc_out := dbo.SP_Por_IssueDocument(r, v_doc.Kind, r.RNCellarpro, 4002, v_project.RNProject,
                                              v_project.RNGroupProjectFormal, v_lines);
        v_messages := v_messages || E'\r\n' || v_doc_out.Message;
        -- Each product row's receipt row, by the product row's key alone (the company and the receipt checked
        -- on what it finds): by the company and the receipt, a plan made while the statistics knew no row of
        -- a new company read all of its rows by the primary key for every report (2.8 ms at 33,000 rows). The
        -- key through coalesce under the report-row index's condition, which only that index serves.
        UPDATE pg_temp.Tmp_Por_DocProducts t
           SET ReceiptRow = x.DRecNo, ReceiptKind = v_doc.Kind, ReceiptNo = v_doc_out.DocumentNo
          FROM (SELECT k.DRecNo AS Product, d.DRecNo
                  FROM pg_temp.Tmp_Por_DocProducts k
                 CROSS JOIN LATERAL (SELECT d.DRecNo, d.Company, d.RefRecNo FROM Tbl_Clr_DetailDocument d
                                      WHERE d.IndexAdvert = 4002 AND coalesce(d.RecNoAdvert, 0) > 0
                                        AND coalesce(d.RecNoAdvert, 0) = k.DRecNo OFFSET 0) d
                 WHERE k.ConfirmedValue > 0 AND (k.ProductType = 3) = v_doc.Waste AND k.ProductType IN (1, 3)
                   AND d.Company = v_company AND d.RefRecNo = v_doc_out.RecNo) x
         WHERE t.DRecNo = x.Product;
    END LOOP;

    -- By-products: what they consumed leaves the consumption warehouse by a conversion issue (1127, each
    -- row on its consumption row), and each comes into the production warehouse by a conversion receipt
    -- (1008) of its confirmed quantity on the issue row of its consumption.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_DocWaster w JOIN pg_temp.Tmp_Por_DocProducts t ON t.DRecNo = w.RefDRecNo
                WHERE w.Value > 0 AND w.Selected = 0 AND t.ProductType = 2) THEN
        IF r.RNCellarUse IS NULL THEN
            RAISE EXCEPTION 'انبار اسناد انبار مشحص نشده' USING ERRCODE = 'check_violation';
        END IF;
        SELECT jsonb_agg(jsonb_build_object(
                   'RNObject', w.RNObject, 'RNScruple', w.RNScruple, 'Value', w.Value::text,
                   'Des', coalesce(w.Des, ' '), 'SerialObject', w.SerialObject, 'MethodsCode', t.MethodsCode,
                   'IndexAdvert', 4002, 'RecNoAdvert', w.RowID, 'AdvertNo', r.ReportNo::bigint)
                   || CASE WHEN v_specials THEN dbo.Fun_Por_RowSpecialLink(v_company, 6, w.RowID) ELSE '{}' END ORDER BY t.Row, w.Row)
          INTO v_lines
          FROM pg_temp.Tmp_Por_DocWaster w JOIN pg_temp.Tmp_Por_DocProducts t ON t.DRecNo = w.RefDRecNo
         WHERE w.Value > 0 AND w.Selected = 0 AND t.ProductType = 2;
        v_doc_out := dbo.SP_Por_IssueDocument(r, 1127, r.RNCellarUse, 4002, v_project.RNProject,
                                              v_project.RNGroupProjectFormal, v_lines);
        v_messages := v_messages || E'\r\n' || v_doc_out.Message;
        SELECT jsonb_agg(jsonb_build_object(
                   'RNObject', t.RNObject, 'RNScruple', t.RNScruple, 'Value', t.ConfirmedValue::text,
                   'Des', coalesce(t.Des, ' '), 'SerialObject', t.SerialObject, 'MethodsCode', t.MethodsCode,
                   'IndexAdvert', 1127, 'RecNoAdvert', d.DRecNo, 'AdvertNo', v_doc_out.DocumentNo)
                   || CASE WHEN v_specials THEN dbo.Fun_Por_RowSpecialLink(v_company, 5, t.DRecNo) ELSE '{}' END ORDER BY t.Row)
          INTO v_lines
          FROM pg_temp.Tmp_Por_DocProducts t
          JOIN LATERAL (SELECT min(w.RowID) AS RowID FROM pg_temp.Tmp_Por_DocWaster w
                         WHERE w.RefDRecNo = t.DRecNo AND w.Value > 0 AND w.Selected = 0) w
            ON w.RowID IS NOT NULL
          JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.RefRecNo = v_doc_out.RecNo AND d.RecNoAdvert = w.RowID
         WHERE t.ProductType = 2 AND t.ConfirmedValue > 0;
        IF v_lines IS NOT NULL THEN
            v_doc_out := dbo.SP_Por_IssueDocument(r, 1008, r.RNCellarpro, 1127, v_project.RNProject,
                                                  v_project.RNGroupProjectFormal, v_lines);
            v_messages := v_messages || E'\r\n' || v_doc_out.Message;
        END IF;
    END IF;

    -- Consumption on what was issued for a production order of the product's station product: each row on
    -- the first such document row of its item and attribute text.
    -- Most reports stand on no such order: then nothing more is read or made.
    IF r.RNCellarUse IS NOT NULL
       AND EXISTS (SELECT 1 FROM Tbl_Por_ProductionLineStation s
                     JOIN Tbl_Por_StationProducts sp ON sp.Company = s.Company AND sp.RefDRecNo = s.RowID
                     JOIN Tbl_Por_DetailRequest o ON o.Company = sp.Company AND o.RecNoAdvert = sp.RowID
                                                 AND o.RNObject = sp.RNProduct
                    WHERE s.Company = v_company AND s.ParentKind = 2 AND s.RefDRecNo = r.RNProductionActivity
                      AND s.RNCostCenter = r.RNCostCenter
                      AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                   WHERE d.Company = o.Company AND d.IndexAdvert = 4001 AND d.RecNoAdvert = o.DRecNo
                                     AND d.RNObject <> o.RNObject)) THEN
        CREATE TEMP TABLE IF NOT EXISTS Tmp_Por_DocOrderTakes (RowID integer, BaseRow integer, BaseKind integer,
            BaseRecNo integer, BaseNo bigint, BaseDate text, RNProject integer, RNGroupProject integer,
            RNPhysical integer) ON COMMIT DROP;
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_DocOrderTakes');
        TRUNCATE pg_temp.Tmp_Por_DocOrderTakes;
        INSERT INTO pg_temp.Tmp_Por_DocOrderTakes
        SELECT DISTINCT ON (w.RowID) w.RowID, d.DRecNo, d.DIndexDocument, h.RecNo, h.DocumentNo, h.DocumentDate,
               coalesce(d.RNDProject, h.RNProject),
               CASE WHEN d.RNDProject IS NOT NULL THEN d.DRNGroupProjectFormal ELSE h.RNGroupProjectFormal END,
               CASE WHEN d.DRNCellar = r.RNCellarUse THEN nullif(d.RNPhysical, 0) END
          FROM pg_temp.Tmp_Por_DocWaster w
          JOIN pg_temp.Tmp_Por_DocProducts t ON t.DRecNo = w.RefDRecNo
          JOIN Tbl_Por_ProductionLineStation s
            ON s.Company = v_company AND s.ParentKind = 2 AND s.RefDRecNo = r.RNProductionActivity
           AND s.RNCostCenter = r.RNCostCenter
          JOIN Tbl_Por_StationProducts sp
            ON sp.Company = s.Company AND sp.RefDRecNo = s.RowID AND sp.RNProduct = t.RNObject
           AND coalesce(sp.MethodsCode, 0) = coalesce(t.MethodsCode, 0)
          JOIN Tbl_Por_DetailRequest o ON o.Company = sp.Company AND o.RecNoAdvert = sp.RowID AND o.RNObject = sp.RNProduct
          JOIN Tbl_Por_HeadRequest oh ON oh.Company = o.Company AND oh.RecNo = o.RefRecNo AND oh.IndexAdvert = 4003
          JOIN Tbl_Clr_DetailDocument d
            ON d.Company = o.Company AND d.IndexAdvert = 4001 AND d.RecNoAdvert = o.DRecNo AND d.RNObject = w.RNObject
           AND d.RNObject <> o.RNObject AND coalesce(d.SerialObject, '') = coalesce(w.SerialObject, '')
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE w.Value > 0 AND w.Selected = 0 AND t.ProductType = 1 AND t.ReceiptRow IS NOT NULL
           AND Clr.Fun_WarehouseBase(d.DIndexDocument)
           AND NOT (d.DRNCellar = r.RNCellarUse AND d.DIndexDocument BETWEEN 1081 AND 1160)
         ORDER BY w.RowID, h.DocumentDate, d.DRecNo;
        v_order_rows := ARRAY(SELECT o.RowID FROM pg_temp.Tmp_Por_DocOrderTakes o);
    END IF;
    IF cardinality(v_order_rows) > 0 THEN
        v_kind := CASE WHEN (SELECT c.IsAmani FROM Tbl_Clr_DefineCellar c
                              WHERE c.Company = v_company AND c.RecNo = r.RNCellarUse) = 1 THEN 1085 ELSE 1121 END;
        FOR v_base IN
            SELECT DISTINCT o.BaseRecNo, o.BaseKind, o.BaseNo, o.BaseDate FROM pg_temp.Tmp_Por_DocOrderTakes o
             ORDER BY o.BaseRecNo
        LOOP
            -- A consignment return takes whatever it is based on.
            IF v_kind <> 1085 AND NOT EXISTS (
                   SELECT 1 FROM Tbl_Clr_SetupDocuments st
                    WHERE st.Company = v_company AND st.IndexKind = v_kind
                      AND v_base.BaseKind::text = ANY (string_to_array(regexp_replace(coalesce(st.IndexBase, ''),
                                                                                        '\s', '', 'g'), ','))) THEN
                RAISE EXCEPTION '%', Clr.Fun_BaseNotTaken(v_company, v_kind, v_base.BaseKind,
                                                          (SELECT st.NameKind FROM Tbl_Clr_SetupDocuments st
                                                            WHERE st.Company = v_company AND st.IndexKind = v_base.BaseKind),
                                                          'مصرف گزارش کار')
                    USING ERRCODE = 'check_violation';
            END IF;
            SELECT jsonb_agg(jsonb_strip_nulls(jsonb_build_object(
                       'RNObject', w.RNObject, 'RNScruple', w.RNScruple, 'Value', w.Value::text,
                       'Des', coalesce(w.Des, ' '), 'SerialObject', w.SerialObject,
                       'IndexAdvert', o.BaseKind, 'RecNoAdvert', o.BaseRow, 'AdvertNo', o.BaseNo,
                       'RNProject', o.RNProject, 'DRNGroupProjectFormal', o.RNGroupProject,
                       'RNPhysical', o.RNPhysical))
                       || CASE WHEN v_specials THEN dbo.Fun_Por_RowSpecialLink(v_company, 6, w.RowID) ELSE '{}' END
                       ORDER BY t.Row, w.Row)
              INTO v_lines
              FROM pg_temp.Tmp_Por_DocOrderTakes o
              JOIN pg_temp.Tmp_Por_DocWaster w ON w.RowID = o.RowID
              JOIN pg_temp.Tmp_Por_DocProducts t ON t.DRecNo = w.RefDRecNo
             WHERE o.BaseRecNo = v_base.BaseRecNo;
            v_doc_out := dbo.SP_Por_IssueDocument(r, v_kind, r.RNCellarUse, v_base.BaseKind, v_project.RNProject,
                                                  v_project.RNGroupProjectFormal, v_lines, v_base.BaseDate);
            v_messages := v_messages || E'\r\n' || v_doc_out.Message;
        END LOOP;
    END IF;

    -- The rest of the main products' consumption: from the consumption warehouse, and the service-marked rows
    -- from the service consumption warehouse; each row on the receipt row of its product.
    FOR v_doc IN
        SELECT DISTINCT w.Selected FROM pg_temp.Tmp_Por_DocWaster w
          JOIN pg_temp.Tmp_Por_DocProducts t ON t.DRecNo = w.RefDRecNo
         WHERE w.Value > 0 AND t.ProductType = 1
           AND w.RowID <> ALL (v_order_rows)
         ORDER BY w.Selected
    LOOP
        v_cellar := CASE WHEN v_doc.Selected = 1 THEN r.RNCellarService ELSE r.RNCellarUse END;
        IF v_cellar IS NULL THEN
            RAISE EXCEPTION 'انبار اسناد انبار مشحص نشده' USING ERRCODE = 'check_violation';
        END IF;
        v_kind := CASE WHEN v_doc.Selected = 1 THEN 1136
                       WHEN (SELECT c.IsAmani FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = v_cellar) = 1
                           THEN 1085 ELSE 1121 END;
        SELECT jsonb_agg(jsonb_build_object(
                   'RNObject', w.RNObject, 'RNScruple', w.RNScruple, 'Value', w.Value::text,
                   'Des', coalesce(w.Des, ' '), 'SerialObject', w.SerialObject,
                   'IndexAdvert', t.ReceiptKind, 'RecNoAdvert', t.ReceiptRow, 'AdvertNo', t.ReceiptNo)
                   || CASE WHEN v_specials THEN dbo.Fun_Por_RowSpecialLink(v_company, 6, w.RowID) ELSE '{}' END ORDER BY t.Row, w.Row)
          INTO v_lines
          FROM pg_temp.Tmp_Por_DocWaster w JOIN pg_temp.Tmp_Por_DocProducts t ON t.DRecNo = w.RefDRecNo
         WHERE w.Value > 0 AND t.ProductType = 1 AND w.Selected = v_doc.Selected
           AND w.RowID <> ALL (v_order_rows);
        v_doc_out := dbo.SP_Por_IssueDocument(r, v_kind, v_cellar,
                                              coalesce((SELECT min(t.ReceiptKind) FROM pg_temp.Tmp_Por_DocProducts t), 1000),
                                              v_project.RNProject, v_project.RNGroupProjectFormal, v_lines);
        v_messages := v_messages || E'\r\n' || v_doc_out.Message;
    END LOOP;
    PERFORM Main.SP_SwitchRule('Por.DailyReportDocuments', false);
    IF v_messages = '' THEN
        RAISE EXCEPTION 'رسید محصول صادر نشد!' USING ERRCODE = 'check_violation';
    END IF;
    RETURN ltrim(v_messages, E'\r\n');
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveDocInCellar(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveDocInCellar(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveDocInCellar IS
    'Issues a confirmed work report''s receipts and consumption issues through the warehouse save. Called by the daily report window and dbo.SP_Por_SaveDoProjectInCellar.';
