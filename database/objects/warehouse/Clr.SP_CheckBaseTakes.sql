-- Holds the open quantity of the rows a document's rows take as their base, inside the document's save:
-- goods request rows (1163), purchase request lines (1165), order lines (1166) and the rows of warehouse
-- documents (what rows based on them or drawing on them took, of any state and year; an inspection's once it
-- has its confirmation date) and, for a sale
-- delivery or its return (1124, 1044), the goods rows of sale documents (kinds 3000-3999: a row confirmed on a
-- confirmed document gives its main-unit quantity less what warehouse rows took of it; a purchase invoice,
-- 1169, takes the rows of sale forms 3000-3499 only of a process in which it follows the form directly and
-- that the saving user may view, and shares them with the later sale rows built on them) and, for a purchase
-- invoice (1169) or a warehouse document other than a product receipt, the goods a service purchase row of
-- kind 1013 consumes (dbo.Fun_Buy_ServiceGoods, each of its items a base of its own), and the confirmed production order rows (4001): a product receipt (1004, 1005)
-- takes the order's product up to its confirmed quantity, any other kind the materials of its tree
-- (dbo.Fun_Por_OrderMaterials, each material a base of its own), and the rows of confirmed daily reports
-- (4002, dbo.Fun_Por_ReportBaseRows), and of a product document's row (a product receipt, surplus or
-- disassembly, 1004, 1005, 1012, 1134) the materials its tree needs (dbo.Fun_Por_DocumentMaterials, each its
-- own base, as a production formula takes them): a product receipt or inspection takes a product row up to its confirmed
-- quantity, any other kind a consumption row. Another base (a sale row taken by another kind, other service
-- purchases) is refused, since nothing here can say what is open of it. Each base row is locked
-- first, in key order, and what the other documents took of it is summed after the lock, so of two users
-- taking the same open quantity at once the second sees the first's rows and is refused. A base row is
-- checked only where the document takes more of it than it took before, so a document can still be saved
-- when its base has since been served or closed. A production consumption's link to its product's receipt
-- row, and a product receipt's link to the service line that made it (of a warehouse invoice, or of a
-- service purchase under the purchase issue's switch 'Clr.ServicePurchaseBase'), take nothing; nor does a consignment
-- return's link to the sale service row whose goods components it issues.
--
-- p_kind: the taking document's kind (a warehouse kind, 1165 or 1166); p_recno: its key (0 when new);
-- p_date: its date; p_takes: [{Line, IndexAdvert, RecNoAdvert, RNObject, Pri, Sec}] (keys spelled so, as the
-- saves build them), the quantities in the item's main and second unit; Weighed when the row took the
-- weight of a weighing ticket, whose own rule holds it. What a base row gives is counted in its own unit.
-- Refusals raise SQLSTATE TL001 with the first taking row's position as DETAIL and code 119 as HINT.
CREATE OR REPLACE FUNCTION Clr.SP_CheckBaseTakes(p_company integer, p_kind integer, p_recno integer, p_date text,
                                                 p_takes jsonb)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_orderbuy boolean := p_kind IN (1165, 1166);
    -- Receipts that make other goods of what was issued for them: their rows may name another item.
    v_converts boolean := p_kind IN (1008, 1015);
    v_bad record;
    -- The links only the report's and the service purchase's own issues write, asked once a save.
    v_report_links constant boolean := Main.Fun_RuleSwitchedOff('Por.DailyReportDocuments');
    v_service_links constant boolean := Main.Fun_RuleSwitchedOff('Clr.ServicePurchaseBase');
    v_takes jsonb;
BEGIN
    -- A document that takes of no base (most receipts) makes no work table.
    IF coalesce(jsonb_array_length(CASE jsonb_typeof(p_takes) WHEN 'array' THEN p_takes END), 0) = 0 THEN
        RETURN;
    END IF;
    -- The takes to hold, found before any work table is made: a document whose rows are all links (a daily
    -- report's documents) makes none.
    SELECT jsonb_agg(e) INTO v_takes
      FROM jsonb_array_elements(coalesce(p_takes, '[]')) AS x(e)
     WHERE coalesce((e ->> 'IndexAdvert')::integer, 1000) NOT IN (0, 1000)
       AND coalesce((e ->> 'RecNoAdvert')::integer, 0) > 0
       -- A production consumption names the receipt row of the product it went into, and a contractor's
       -- product receipt the service line of the invoice that made it: links, not takes of a quantity.
       AND NOT (p_kind = 1121 AND (e ->> 'IndexAdvert')::integer IN (1004, 1005))
       AND NOT (p_kind = 1085 AND (e ->> 'IndexAdvert')::integer BETWEEN 3000 AND 3999)
       -- A daily report's documents name its rows, its consumption the receipt row of the product it went
       -- into, and a by-product's receipt the conversion issue of what it was made of (in its own quantity);
       -- only the report's own issue (dbo.SP_Por_SaveDocInCellar) writes such links.
       AND NOT (v_report_links
                AND ((e ->> 'IndexAdvert')::integer = 4002
                     OR (p_kind IN (1121, 1085, 1136) AND (e ->> 'IndexAdvert')::integer IN (1004, 1005, 1006))
                     OR (p_kind = 1008 AND (e ->> 'IndexAdvert')::integer = 1127)))
       -- A product receipt of a contractor's service purchase names the purchase row that made it; only the
       -- purchase's own issue, which checks that row, may write such a link.
       AND NOT (p_kind IN (1004, 1005) AND (e ->> 'IndexAdvert')::integer IN (1013, 1014, 1017, 1091, 1092)
                AND v_service_links)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument s
                        WHERE s.Company = p_company AND s.DRecNo = (e ->> 'RecNoAdvert')::integer
                          AND s.DIndexDocument = (e ->> 'IndexAdvert')::integer AND s.KindOfService = 2);
    IF v_takes IS NULL THEN
        RETURN;
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_BaseTakes (Line integer, IndexAdvert integer, RecNoAdvert integer,
        RNObject integer, Pri numeric, Sec numeric, Weighed boolean) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_BaseTakes');
    TRUNCATE pg_temp.Tmp_Clr_BaseTakes;
    INSERT INTO pg_temp.Tmp_Clr_BaseTakes
    SELECT (e ->> 'Line')::integer, (e ->> 'IndexAdvert')::integer, (e ->> 'RecNoAdvert')::integer,
           (e ->> 'RNObject')::integer, coalesce((e ->> 'Pri')::numeric, 0), coalesce((e ->> 'Sec')::numeric, 0),
           coalesce((e ->> 'Weighed')::boolean, false)
      FROM jsonb_array_elements(v_takes) AS x(e);

    -- The base rows' locks, in key order, before anything is summed.
    PERFORM 1 FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = p_company
       AND (d.DRecNo, d.DIndexDocument) IN (SELECT t.RecNoAdvert, t.IndexAdvert FROM pg_temp.Tmp_Clr_BaseTakes t
                                             WHERE t.IndexAdvert = 1163 OR Clr.Fun_WarehouseBase(t.IndexAdvert))
     ORDER BY d.DRecNo FOR UPDATE OF d;
    PERFORM 1 FROM Sal.Tbl_DetailDocument d
     WHERE d.Company = p_company
       AND d.DRecNo IN (SELECT t.RecNoAdvert FROM pg_temp.Tmp_Clr_BaseTakes t
                         WHERE t.IndexAdvert BETWEEN 3000 AND 3999 AND p_kind IN (1124, 1044, 1169))
     ORDER BY d.DRecNo FOR UPDATE OF d;
    PERFORM 1 FROM Clr.Tbl_DetailOrderBuy d
     WHERE d.Company = p_company
       AND d.DRecNo IN (SELECT t.RecNoAdvert FROM pg_temp.Tmp_Clr_BaseTakes t WHERE t.IndexAdvert IN (1165, 1166))
     ORDER BY d.DRecNo FOR UPDATE OF d;
    PERFORM 1 FROM Tbl_Buy_DetailDocument d
     WHERE d.Company = p_company
       AND d.DRecNo IN (SELECT t.RecNoAdvert FROM pg_temp.Tmp_Clr_BaseTakes t
                         WHERE t.IndexAdvert = 1013 AND p_kind NOT IN (1004, 1005))
     ORDER BY d.DRecNo FOR UPDATE OF d;
    PERFORM 1 FROM Tbl_Por_DetailRequest d
     WHERE d.Company = p_company
       AND d.DRecNo IN (SELECT t.RecNoAdvert FROM pg_temp.Tmp_Clr_BaseTakes t WHERE t.IndexAdvert = 4001)
     ORDER BY d.DRecNo FOR UPDATE OF d;
    -- A daily report's rows, and their report against its confirmation being taken back meanwhile.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_BaseTakes t WHERE t.IndexAdvert = 4002) THEN
        IF Clr.Fun_BaseReportProducts(p_kind) THEN
            PERFORM 1 FROM Tbl_Por_ProductionObject p
             WHERE p.Company = p_company
               AND p.DRecNo IN (SELECT t.RecNoAdvert FROM pg_temp.Tmp_Clr_BaseTakes t WHERE t.IndexAdvert = 4002)
             ORDER BY p.DRecNo FOR UPDATE OF p;
        ELSE
            PERFORM 1 FROM Tbl_Por_WasterObject w
             WHERE w.Company = p_company
               AND w.RowID IN (SELECT t.RecNoAdvert FROM pg_temp.Tmp_Clr_BaseTakes t WHERE t.IndexAdvert = 4002)
             ORDER BY w.RowID FOR UPDATE OF w;
        END IF;
        PERFORM 1 FROM Tbl_Por_DailyReport h
         WHERE h.Company = p_company
           AND h.RecNo IN (SELECT b.RefRecNo FROM dbo.Fun_Por_ReportBaseRows(p_company, p_kind, NULL) b
                            WHERE b.DRecNo IN (SELECT t.RecNoAdvert FROM pg_temp.Tmp_Clr_BaseTakes t
                                                WHERE t.IndexAdvert = 4002))
         ORDER BY h.RecNo FOR SHARE OF h;
    END IF;

    WITH taken AS (
        SELECT t.IndexAdvert, t.RecNoAdvert, t.Goods, min(t.Line) AS Line, sum(t.Pri) AS Pri, sum(t.Sec) AS Sec,
               bool_or(t.RNObject IS DISTINCT FROM b.RNObject) AS OtherItem, min(b.RNObject) AS RNObject,
               bool_and(b.Found) AS Found, min(b.State) AS State, min(b.ConfDate) AS ConfDate,
               Clr.Fun_WarehouseBase(t.IndexAdvert) AND t.Goods IS NULL AS Warehouse, bool_and(t.Weighed) AS Weighed,
               t.IndexAdvert IN (1163, 1165, 1166) OR Clr.Fun_WarehouseBase(t.IndexAdvert)
                   OR (t.IndexAdvert BETWEEN 3000 AND 3999 AND p_kind IN (1124, 1044))
                   OR (t.IndexAdvert BETWEEN 3000 AND 3499 AND p_kind = 1169
                       AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument sd
                                     JOIN Sal.Tbl_HeadDocument sh ON sh.Company = sd.Company AND sh.RecNo = sd.RefRecNo
                                    WHERE sd.Company = p_company AND sd.DRecNo = t.RecNoAdvert
                                      AND sh.IndexDocument = t.IndexAdvert
                                      AND Sal.Fun_ProcessFollows(sh.Company, sh.RefProcess, t.IndexAdvert, p_kind)
                                      AND NOT (coalesce(sh.RefProcess, 0) = ANY (Sal.Fun_HiddenProcesses()))))
                   OR t.Goods IS NOT NULL OR t.IndexAdvert IN (4001, 4002) AS Known,
               min(b.InMain::integer) = 1 AS InMain, bool_or(b.Service) AS Service, min(b.Pri) AS BasePri, min(b.Sec) AS BaseFor
          FROM (SELECT x.*, CASE WHEN x.IndexAdvert = 1013 AND p_kind NOT IN (1004, 1005) THEN x.RNObject
                                 WHEN x.IndexAdvert = 4001 AND p_kind NOT IN (1004, 1005) THEN x.RNObject
                                 -- A material of a product document's row (a production formula's base).
                                 WHEN x.IndexAdvert IN (1004, 1005, 1012, 1134)
                                      AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument r
                                                       WHERE r.Company = p_company AND r.DRecNo = x.RecNoAdvert
                                                         AND r.RNObject = x.RNObject)
                                      AND EXISTS (SELECT 1 FROM dbo.Fun_Por_DocumentMaterials(p_company, x.IndexAdvert,
                                                                                              x.RecNoAdvert) m
                                                   WHERE m.RNObject = x.RNObject)
                                     THEN x.RNObject END AS Goods
                  FROM pg_temp.Tmp_Clr_BaseTakes x) t
          LEFT JOIN LATERAL (
              -- The base row: found when it is of the kind named and its document may be taken from.
              SELECT true AS Found, r.RNObject, CASE WHEN h.IndexState = 2 AND coalesce(r.IndexReceipt, 0) = 0
                                                     THEN 2 ELSE 1 END AS State,
                     h.DocumentDate::text AS ConfDate, r.RNScruple = o.RNScruple AS InMain, r.PriValue AS Pri,
                     r.ForValue AS Sec, false AS Service
                FROM Tbl_Clr_DetailDocument r
                JOIN Tbl_Clr_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo
                JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
               WHERE t.IndexAdvert = 1163 AND r.Company = p_company AND r.DRecNo = t.RecNoAdvert
                 AND r.DIndexDocument = 1163
              UNION ALL
              -- A service line names its service as its item and is counted in its one unit; only an order
              -- line takes it, receipts of goods never.
              SELECT coalesce(r.KindOfService, 1) = 1 OR p_kind = 1166, coalesce(r.RNObject, r.RNService),
                     r.DIndexStatus, h.ConfDate::text, coalesce(r.RNScruple = o.RNScruple, r.KindOfService = 2),
                     r.PriQty, r.ForQty, r.KindOfService = 2
                FROM Clr.Tbl_DetailOrderBuy r
                JOIN Clr.Tbl_HeadOrderBuy h ON h.Company = r.Company AND h.RecNo = r.RefRecNo
                LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
               WHERE t.IndexAdvert IN (1165, 1166) AND r.Company = p_company AND r.DRecNo = t.RecNoAdvert
                 AND r.DIndexDocument = t.IndexAdvert
              UNION ALL
              -- A sale document's goods row: open while it and its document are confirmed.
              SELECT true, r.RNObject, CASE WHEN r.DIndexStatus = 2 AND h.IndexStatus = 2 THEN 2 ELSE 1 END,
                     h.DocumentDate::text, true, r.PriQty, r.ForQty, false
                FROM Sal.Tbl_DetailDocument r
                JOIN Sal.Tbl_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo
               WHERE t.IndexAdvert BETWEEN 3000 AND 3999 AND p_kind IN (1124, 1044, 1169) AND r.Company = p_company
                 AND r.DRecNo = t.RecNoAdvert
                 AND h.IndexDocument = t.IndexAdvert AND coalesce(r.KindOfService, 1) = 1
              UNION ALL
              -- A warehouse document's row: any state; an inspection from its confirmation date on, and
              -- not before it has one (the list offers it no sooner).
              SELECT true, r.RNObject,
                     CASE WHEN t.IndexAdvert = 1162 AND coalesce(nullif(trim(r.ConfDate::text), '/  /'), '') = ''
                          THEN 1 ELSE 2 END,
                     CASE WHEN t.IndexAdvert = 1162 THEN r.ConfDate::text ELSE h.DocumentDate::text END,
                     r.RNScruple = o.RNScruple, r.PriValue, r.ForValue, false
                FROM Tbl_Clr_DetailDocument r
                JOIN Tbl_Clr_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo
                JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
               WHERE Clr.Fun_WarehouseBase(t.IndexAdvert) AND t.Goods IS NULL AND r.Company = p_company
                 AND r.DRecNo = t.RecNoAdvert AND r.DIndexDocument = t.IndexAdvert
              UNION ALL
              -- A material the tree of a product document's row needs, by the document's date.
              SELECT true, m.RNObject, 2, h.DocumentDate::text, m.InMain, m.Required, m.Required, false
                FROM Tbl_Clr_DetailDocument r
                JOIN Tbl_Clr_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo
               CROSS JOIN LATERAL dbo.Fun_Por_DocumentMaterials(p_company, t.IndexAdvert, t.RecNoAdvert) m
               WHERE t.IndexAdvert IN (1004, 1005, 1012, 1134) AND t.Goods IS NOT NULL AND r.Company = p_company
                 AND r.DRecNo = t.RecNoAdvert AND r.DIndexDocument = t.IndexAdvert AND m.RNObject = t.Goods
              UNION ALL
              -- A service purchase row's consumed goods: the one line of the row's item, by its date.
              SELECT true, g.RNObject, 2, h.DocumentDate::text, g.InMain, g.PriQty, g.ForQty, false
                FROM Tbl_Buy_DetailDocument r
                JOIN Tbl_Buy_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo
               CROSS JOIN LATERAL dbo.Fun_Buy_ServiceGoods(r.Company, r.DRecNo) g
               WHERE t.IndexAdvert = 1013 AND t.Goods IS NOT NULL AND r.Company = p_company
                 AND r.DRecNo = t.RecNoAdvert AND h.IndexDocument = 1013 AND g.RNObject = t.Goods
              UNION ALL
              -- A production order row's product, open while the row is confirmed, by its confirmation date.
              SELECT true, r.RNObject, CASE WHEN r.Status = 3 THEN 2 ELSE 1 END, r.ConfirmedDate::text,
                     r.RNScruple IS NULL OR r.RNScruple = o.RNScruple, r.ConfirmedValue, r.ConfirmedValue, false
                FROM Tbl_Por_DetailRequest r
                JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
               WHERE t.IndexAdvert = 4001 AND t.Goods IS NULL AND r.Company = p_company
                 AND r.DRecNo = t.RecNoAdvert AND r.KindOfService = 1
              UNION ALL
              -- A material of a confirmed production order row's tree.
              SELECT true, m.RNObject, 2, r.ConfirmedDate::text, m.InMain, m.Required, m.Required, false
                FROM Tbl_Por_DetailRequest r
               CROSS JOIN LATERAL dbo.Fun_Por_OrderMaterials(r.Company, r.DRecNo) m
               WHERE t.IndexAdvert = 4001 AND t.Goods IS NOT NULL AND r.Company = p_company
                 AND r.DRecNo = t.RecNoAdvert AND m.RNObject = t.Goods
              UNION ALL
              -- A daily report's product or consumption row, open while its report is confirmed.
              SELECT true, r.RNObject, r.Status, r.DocumentDate, r.InMain, r.Value, r.Value, false
                FROM dbo.Fun_Por_ReportBaseRows(p_company, p_kind, NULL) r
               WHERE t.IndexAdvert = 4002 AND r.DRecNo = t.RecNoAdvert) b ON true
         GROUP BY t.IndexAdvert, t.RecNoAdvert, t.Goods),
    used AS (
        -- What every other document took of each base row, and what this one took before, in both units.
        SELECT k.IndexAdvert, k.RecNoAdvert, k.Goods,
               coalesce(sum(u.Pri) FILTER (WHERE NOT u.Own), 0) AS OtherPri,
               coalesce(sum(u.Sec) FILTER (WHERE NOT u.Own), 0) AS OtherFor,
               coalesce(sum(u.Pri) FILTER (WHERE u.Own), 0) AS OwnPri,
               coalesce(sum(u.Sec) FILTER (WHERE u.Own), 0) AS OwnFor
          FROM taken k
          LEFT JOIN LATERAL Clr.Fun_BaseTakes(p_company, k.IndexAdvert, k.RecNoAdvert, coalesce(k.Goods, k.RNObject),
                                              k.Warehouse, p_kind) t ON true
          CROSS JOIN LATERAL (SELECT t.Pri, t.Sec, t.OrderLine = v_orderbuy AND t.TakerRecNo = p_recno AS Own) u
         GROUP BY k.IndexAdvert, k.RecNoAdvert, k.Goods)
    SELECT k.Line, k.IndexAdvert, k.RecNoAdvert,
           CASE WHEN NOT k.Known THEN 'NoSource'
                WHEN NOT coalesce(k.Found, false) OR k.State <> 2 THEN 'NotOpen'
                WHEN k.OtherItem AND NOT (k.Warehouse AND v_converts) THEN 'OtherItem'
                WHEN p_kind NOT IN (1165, 1166) AND coalesce(k.ConfDate, '') COLLATE "C" > p_date COLLATE "C" THEN 'Later'
                ELSE 'Over' END AS Reason,
           coalesce(o.NameObject, sv.ServiceName) AS NameObject, coalesce(k.Found, false) AS Found,
           round(CASE WHEN k.InMain THEN k.BasePri - u.OtherPri ELSE k.BaseFor - u.OtherFor END, 3) AS Open
      INTO v_bad
      FROM taken k
      JOIN used u ON u.IndexAdvert = k.IndexAdvert AND u.RecNoAdvert = k.RecNoAdvert
                 AND u.Goods IS NOT DISTINCT FROM k.Goods
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = k.RNObject AND k.Service IS NOT TRUE
      LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = p_company AND sv.RecNo = k.RNObject AND k.Service
     WHERE (NOT k.Known OR NOT coalesce(k.Found, false)
            OR CASE WHEN k.InMain THEN k.Pri > u.OwnPri ELSE k.Sec > u.OwnFor END IS NOT FALSE)
       AND (NOT k.Known OR NOT coalesce(k.Found, false) OR k.State <> 2
            OR (k.OtherItem AND NOT (k.Warehouse AND v_converts))
            OR (p_kind NOT IN (1165, 1166) AND coalesce(k.ConfDate, '') COLLATE "C" > p_date COLLATE "C")
            OR (NOT (k.Warehouse AND k.Weighed)
                AND round(CASE WHEN k.InMain THEN k.Pri - (k.BasePri - u.OtherPri) ELSE k.Sec - (k.BaseFor - u.OtherFor) END, 3) > 0))
     ORDER BY k.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', DETAIL = v_bad.Line::text, HINT = '119',
            MESSAGE = CASE v_bad.Reason
                WHEN 'NoSource' THEN 'سند مبنای این ردیف در این سیستم ثبت نمی شود.'
                WHEN 'NotOpen' THEN CASE WHEN v_bad.IndexAdvert = 1162 AND v_bad.Found
                                             THEN 'ردیف سند کنترل و بازرسی مبنا تایید نشده است.'
                                         WHEN Clr.Fun_WarehouseBase(v_bad.IndexAdvert) THEN 'ردیف سند مبنا یافت نشد.'
                                         WHEN v_bad.IndexAdvert BETWEEN 3000 AND 3999
                                             THEN 'ردیف سند فروش مبنا در وضعیت تایید نمی باشد.'
                                         WHEN v_bad.IndexAdvert = 1013
                                             THEN 'کالای ردیف از کالاهای مصرفی ردیف خرید خدمات مبنا نیست.'
                                         WHEN v_bad.IndexAdvert = 4001 AND p_kind NOT IN (1004, 1005)
                                              AND EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest r
                                                           WHERE r.Company = p_company AND r.DRecNo = v_bad.RecNoAdvert
                                                             AND r.Status = 3)
                                             THEN 'کالای ردیف از مواد دستور ساخت مبنا نیست.'
                                         WHEN v_bad.IndexAdvert = 4001
                                             THEN 'دستور ساخت مبنا در وضعیت تایید نمی باشد.'
                                         WHEN v_bad.IndexAdvert = 4002
                                             THEN 'گزارش کار مبنا در وضعیت تایید نمی باشد یا مصرف آن صادر شده است.'
                                         ELSE CASE v_bad.IndexAdvert WHEN 1163 THEN 'درخواست کالای مبنا تایید نشده یا بسته شده است.'
                                                           WHEN 1165 THEN 'درخواست خرید مبنا در وضعیت تایید نمی باشد.'
                                                           ELSE 'سفارش خرید مبنا در وضعیت تایید نمی باشد.' END END
                WHEN 'OtherItem' THEN 'کالای ردیف با کالای سند مبنا یکی نیست.'
                WHEN 'Later' THEN CASE WHEN (Clr.Fun_WarehouseBase(v_bad.IndexAdvert) AND v_bad.IndexAdvert <> 1162)
                                            OR v_bad.IndexAdvert BETWEEN 3000 AND 3999 OR v_bad.IndexAdvert IN (1013, 4002)
                                       THEN 'تاریخ سند مبنا بعد از تاریخ سند است.'
                                       ELSE 'تاریخ تایید سند مبنا بعد از تاریخ سند است.' END
                ELSE 'مقدار کالای "' || coalesce(v_bad.NameObject, '') || '" بیشتر از مانده سند مبنا ('
                     || trim_scale(greatest(v_bad.Open, 0))::text || ') است.' END;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckBaseTakes(integer, integer, integer, text, jsonb) FROM PUBLIC;
COMMENT ON FUNCTION Clr.SP_CheckBaseTakes IS
    'Refuses a save that takes more of a goods request row, purchase request line, order line, warehouse document row, sale document row, production order row or daily report row than is open, under the base rows'' locks. Called by dbo.SP_Clr_SaveDocument and Clr.SP_SaveOrderBuy.';
