-- Saves a production order, header and rows, in one: p_recno 0 makes a new order (right 7264), another key
-- changes that order (7265) under its row lock. p_rows is the order's whole list, each {"DRecNo": kept row
-- or 0, "KindOfService", "RNObject", "MethodsCode", "RNScruple", "RequestValue", "ConfirmedValue",
-- "ConfirmedDate", "Status" 1 or 3}; a confirmation (dated on or after the request) or a change of a
-- confirmed row needs 7267. A row that
-- the warehouse has received against is neither removed nor confirmed below what was received; one it
-- issued materials for, or whose daily reports' product it received, keeps its product, method and
-- confirmation and the quantity they went out or came in for. The
-- header's state follows its rows (1 all requested, 3 all confirmed, 2 some). Numbers are unique in the
-- company's fiscal year. The base p_index_advert is one Fun_Por_OrderBases offers; on no base (1000) a row
-- names no base row, on another every row names one ("RecNoAdvert") of that base and of its own item: a
-- station product of a process (4003) or a row of a sale document of that kind. The base's number
-- (AdvertNo) is the server's: the process's code or the sale document's number. p_version: the version of
-- the stored order ('por.request', its rows included) its window read; one changed since is refused
-- (SQLSTATE TV001). Returns the order's key.
DROP FUNCTION IF EXISTS dbo.SP_Por_SaveRequest(integer, integer, text, text, text, text, text, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveRequest(p_company integer, p_recno integer, p_fiscal_year text,
                                                  p_number text, p_date text, p_title text, p_description text,
                                                  p_index_advert integer, p_rows jsonb,
                                                  p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
    v_recno integer := coalesce(p_recno, 0);
    v_count integer;
    v_first integer;
    v_base constant integer := coalesce(p_index_advert, 1000);
    v_lowered integer[];
BEGIN
    IF btrim(coalesce(p_title, '')) = '' THEN
        RAISE EXCEPTION 'عنوان درخواست را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF btrim(coalesce(p_number, '')) = '' THEN
        RAISE EXCEPTION 'شماره درخواست را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE Tmp_Por_Rows ON COMMIT DROP AS
    SELECT coalesce((r ->> 'DRecNo')::integer, 0) AS DRecNo, coalesce((r ->> 'KindOfService')::integer, 1) AS Kind,
           (r ->> 'RNObject')::integer AS RNObject, coalesce((r ->> 'MethodsCode')::integer, 0) AS MethodsCode,
           (r ->> 'RNScruple')::integer AS RNScruple, (r ->> 'RequestValue')::numeric AS RequestValue,
           coalesce((r ->> 'ConfirmedValue')::numeric, 0) AS ConfirmedValue,
           nullif(r ->> 'ConfirmedDate', '') AS ConfirmedDate, coalesce((r ->> 'Status')::integer, 1) AS Status,
           (r ->> 'RecNoAdvert')::integer AS RecNoAdvert, (r ->> 'AdvertNo')::bigint AS AdvertNo
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) r;
    IF NOT EXISTS (SELECT 1 FROM dbo.Fun_Por_OrderBases(v_company) b WHERE b.IndexBase = v_base) THEN
        RAISE EXCEPTION 'این نوع سند مبنا برای دستور ساخت تعریف نشده است' USING ERRCODE = 'check_violation';
    END IF;
    IF v_base = 1000 THEN
        IF EXISTS (SELECT 1 FROM Tmp_Por_Rows WHERE RecNoAdvert IS NOT NULL) THEN
            RAISE EXCEPTION 'دستور ساخت بدون مبنا سطر مبنا ندارد' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        UPDATE Tmp_Por_Rows r
           SET AdvertNo = CASE WHEN v_base = 4003 THEN
                   (SELECT a.CodeActivity::bigint FROM Tbl_Por_StationProducts p
                      JOIN Tbl_Por_ProductionLineStation s ON s.Company = p.Company AND s.RowID = p.RefDRecNo
                                                          AND s.ParentKind = 2
                      JOIN Tbl_Por_ProductionActivity a ON a.Company = s.Company AND a.RecNo = s.RefDRecNo
                     WHERE p.Company = v_company AND p.RowID = r.RecNoAdvert AND p.RNProduct = r.RNObject
                       AND r.Kind = 1)
               ELSE
                   (SELECT h.DocumentNo::bigint FROM Sal.Tbl_DetailDocument d
                      JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                     WHERE d.Company = v_company AND d.DRecNo = r.RecNoAdvert AND h.IndexDocument = v_base
                       AND d.RNObject = r.RNObject AND d.KindOfService = r.Kind)
               END;
        IF EXISTS (SELECT 1 FROM Tmp_Por_Rows WHERE AdvertNo IS NULL) THEN
            RAISE EXCEPTION 'سطر سند مبنای محصول پیدا نشد' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Por_Rows WHERE RNObject IS NULL OR coalesce(RequestValue, 0) < 1) THEN
        RAISE EXCEPTION 'مقدار درخواست باید حداقل یک باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Por_Rows WHERE Status = 3 AND (ConfirmedValue <= 0 OR ConfirmedDate IS NULL)) THEN
        RAISE EXCEPTION 'مقدار و تاریخ تایید را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    -- A row counts as confirmed from its own confirmation date, which never comes before the request.
    IF EXISTS (SELECT 1 FROM Tmp_Por_Rows WHERE Status = 3 AND NOT dbo.Fun_Main_ValidSolarDate(ConfirmedDate)) THEN
        RAISE EXCEPTION 'تاریخ تایید را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Por_Rows WHERE Status = 3 AND ConfirmedDate < p_date) THEN
        RAISE EXCEPTION 'تاریخ تایید نمیتواند کوچکتر از درخواست باشد.' USING ERRCODE = 'check_violation';
    END IF;

    IF v_recno = 0 THEN
        PERFORM dbo.Fun_Por_RequireRight(7264);
        v_recno := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Por_HeadRequest');
        INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, Description, FiscalYear,
                                         RequestTitle, IndexAdvert)
        VALUES (v_recno, v_company, btrim(p_number), p_date, p_description, p_fiscal_year, btrim(p_title),
                coalesce(p_index_advert, 1000));
    ELSE
        PERFORM dbo.Fun_Por_RequireRight(7265);
        PERFORM 1 FROM Tbl_Por_HeadRequest WHERE Company = v_company AND RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'دستور ساخت پیدا نشد' USING ERRCODE = 'no_data_found';
        END IF;
        -- Its rows are replaced by those sent: the order as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('por.request', v_company, ARRAY[v_recno::text], p_version);
        UPDATE Tbl_Por_HeadRequest
           SET RequestNo = btrim(p_number), RequestDate = p_date, Description = p_description,
               RequestTitle = btrim(p_title), IndexAdvert = coalesce(p_index_advert, 1000)
         WHERE Company = v_company AND RecNo = v_recno;
    END IF;
    PERFORM 1 FROM Tbl_Por_DetailRequest WHERE Company = v_company AND RefRecNo = v_recno FOR UPDATE;

    IF EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest d
                WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.ReceivedValue <> 0
                  AND NOT EXISTS (SELECT 1 FROM Tmp_Por_Rows r WHERE r.DRecNo = d.DRecNo)) THEN
        RAISE EXCEPTION 'برای این سطر رسید انبار صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Por_Rows r
                 LEFT JOIN Tbl_Por_DetailRequest d ON d.Company = v_company AND d.RefRecNo = v_recno AND d.DRecNo = r.DRecNo
                WHERE (r.Status = 3 OR d.Status = 3)
                  AND (d.DRecNo IS NULL OR d.Status IS DISTINCT FROM r.Status
                       OR d.ConfirmedValue IS DISTINCT FROM r.ConfirmedValue
                       OR d.ConfirmedDate IS DISTINCT FROM r.ConfirmedDate::char(10)
                       OR d.RNObject IS DISTINCT FROM r.RNObject OR d.MethodsCode IS DISTINCT FROM r.MethodsCode)) THEN
        PERFORM dbo.Fun_Por_RequireRight(7267);
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Por_Rows r
                 JOIN Tbl_Por_DetailRequest d ON d.Company = v_company AND d.RefRecNo = v_recno AND d.DRecNo = r.DRecNo
                WHERE d.ReceivedValue <> 0
                  AND (r.Status <> 3 OR r.ConfirmedValue < d.ReceivedValue OR r.RNObject <> d.RNObject
                       OR r.Kind <> d.KindOfService)) THEN
        RAISE EXCEPTION 'برای این سطر رسید انبار صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    -- A row materials were issued for keeps its product, method and confirmation, and at least the quantity
    -- whose materials went out (checked once the rows are written).
    IF EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest d
                 LEFT JOIN Tmp_Por_Rows r ON r.DRecNo = d.DRecNo
                WHERE d.Company = v_company AND d.RefRecNo = v_recno AND dbo.Fun_Por_MaterialsIssued(v_company, d.DRecNo)
                  AND (r.DRecNo IS NULL OR r.Status <> 3 OR r.RNObject <> d.RNObject OR r.Kind <> d.KindOfService
                       OR r.MethodsCode IS DISTINCT FROM d.MethodsCode)) THEN
        RAISE EXCEPTION 'برای این سطر حواله انبار صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    SELECT array_agg(d.DRecNo) INTO v_lowered
      FROM Tbl_Por_DetailRequest d JOIN Tmp_Por_Rows r ON r.DRecNo = d.DRecNo
     WHERE d.Company = v_company AND d.RefRecNo = v_recno AND r.ConfirmedValue < d.ConfirmedValue
       AND dbo.Fun_Por_MaterialsIssued(v_company, d.DRecNo);

    DELETE FROM Tbl_Por_DetailRequest d
     WHERE d.Company = v_company AND d.RefRecNo = v_recno
       AND NOT EXISTS (SELECT 1 FROM Tmp_Por_Rows r WHERE r.DRecNo = d.DRecNo);
    UPDATE Tbl_Por_DetailRequest d
       SET KindOfService = r.Kind, RNObject = r.RNObject, CodeObject = coalesce(i.CodeObject, d.CodeObject),
           MethodsCode = r.MethodsCode, RNScruple = r.RNScruple, RequestValue = r.RequestValue,
           ConfirmedValue = CASE WHEN r.Status = 3 THEN r.ConfirmedValue ELSE 0 END,
           ConfirmedDate = CASE WHEN r.Status = 3 THEN r.ConfirmedDate END, Status = r.Status,
           RecNoAdvert = r.RecNoAdvert, AdvertNo = r.AdvertNo
      FROM Tmp_Por_Rows r
      LEFT JOIN Sal.View_ObjectsAndServicesNew i ON i.Company = v_company AND i.RecNo = r.RNObject
                                                AND i.KindOfService = r.Kind
     WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.DRecNo = r.DRecNo;
    SELECT count(*) INTO v_count FROM Tmp_Por_Rows r
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest d
                        WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.DRecNo = r.DRecNo);
    IF v_count > 0 THEN
        v_first := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Por_DetailRequest', v_count);
        INSERT INTO Tbl_Por_DetailRequest (DRecNo, Company, RefRecNo, KindOfService, CodeObject, RNObject,
                                           MethodsCode, RNScruple, RequestValue, ConfirmedValue, ConfirmedDate,
                                           Status, RecNoAdvert, AdvertNo)
        SELECT v_first - 1 + (row_number() OVER ())::integer, v_company, v_recno, r.Kind, i.CodeObject, r.RNObject,
               r.MethodsCode, coalesce(r.RNScruple, i.RNScruple), r.RequestValue,
               CASE WHEN r.Status = 3 THEN r.ConfirmedValue ELSE 0 END,
               CASE WHEN r.Status = 3 THEN r.ConfirmedDate END, r.Status, r.RecNoAdvert, r.AdvertNo
          FROM Tmp_Por_Rows r
          JOIN Sal.View_ObjectsAndServicesNew i ON i.Company = v_company AND i.RecNo = r.RNObject
                                               AND i.KindOfService = r.Kind
         WHERE NOT EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest d
                            WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.DRecNo = r.DRecNo);
        GET DIAGNOSTICS v_first = ROW_COUNT;
        IF v_first <> v_count THEN
            RAISE EXCEPTION 'کالا پیدا نشد' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_lowered) l(DRecNo)
                CROSS JOIN LATERAL dbo.Fun_Por_OrderMaterials(v_company, l.DRecNo) m WHERE m.Debris < 0) THEN
        RAISE EXCEPTION 'برای این سطر حواله انبار صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    -- Nor below what came in of its product, also through the daily reports standing on it.
    IF EXISTS (SELECT 1 FROM dbo.Fun_Por_OrderRemainders(v_company, p_fiscal_year, '', 1121) r
                WHERE r.DRecNo = ANY (v_lowered) AND r.Debris < 0) THEN
        RAISE EXCEPTION 'برای این سطر رسید انبار صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Por_HeadRequest h
       SET Status = (SELECT CASE WHEN count(*) = 0 THEN NULL WHEN bool_and(d.Status = 3) THEN 3
                                 WHEN bool_and(d.Status = 1) THEN 1 ELSE 2 END
                       FROM Tbl_Por_DetailRequest d WHERE d.Company = v_company AND d.RefRecNo = v_recno)
     WHERE h.Company = v_company AND h.RecNo = v_recno;
    DROP TABLE Tmp_Por_Rows;
    RETURN v_recno;
EXCEPTION WHEN unique_violation THEN
    IF SQLERRM LIKE '%requestno%' THEN
        RAISE EXCEPTION 'شماره درخواست تکراری است' USING ERRCODE = 'unique_violation';
    END IF;
    RAISE;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveRequest(integer, integer, text, text, text, text, text, integer, jsonb,
                                             bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveRequest(integer, integer, text, text, text, text, text, integer, jsonb,
                                                 bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveRequest IS
    'Saves a production order''s header and rows in one. Called by the production order window (TForm_Por_ProductionRequest).';
