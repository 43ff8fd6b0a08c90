-- Why a status step (Sal.SP_SetDocumentStatus: 1 confirm, 2 return from confirmation, 3 void, 4 return
-- from void, 5 close, 6 return from closing) may not be taken on a sale document, or on its row p_drecno;
-- null when it may. In this order:
-- - a return from confirmation or from closing, while a warehouse delivery of the document (of the row)
--   is past temporary;
-- - a return from confirmation or from closing, while a temporary delivery it would take back has sale rows
--   built on its rows (of its goods, or of the services its rows' attributes measure), or its going would
--   leave stock below zero (a note that brought goods in): every such reason, under one heading;
-- - a step of the whole document other than a return: a settlement of the document; a return from
--   confirmation also a treasury row of it;
-- - confirm: a basis sale row of one of its rows still temporary;
-- - return from confirmation: a later sale row or warehouse row built on it (the document's own deliveries
--   apart: the return takes back the temporary ones), a weighing row of it, its accounting voucher;
-- - void: a later sale or warehouse row built on it;
-- - close: a row that later documents took whole (nothing of it is left to close).
CREATE OR REPLACE FUNCTION Sal.Fun_StatusRefusal(p_company integer, p_recno integer, p_step integer,
                                                 p_drecno integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_bad record;
    v_hint text;
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno;
    IF NOT FOUND THEN
        RETURN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.';
    END IF;
    IF p_step IN (2, 6) AND EXISTS (
           SELECT 1 FROM Sal.Tbl_DetailDocument d
             JOIN Tbl_Clr_DetailDocument w ON w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                              AND w.RecNoAdvert > 0 AND w.IndexAdvert = h.IndexDocument
             JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
            WHERE d.Company = p_company AND d.RefRecNo = p_recno AND (p_drecno IS NULL OR d.DRecNo = p_drecno)
              AND w.DIndexState > 1 AND wh.RefSale IS NOT NULL) THEN
        RETURN 'حواله تحويل فروش اين فاکتور در وضعيت موقت نيست ';
    END IF;
    IF p_step IN (2, 6) THEN
        WITH w AS (
            SELECT w.Company, w.DRecNo, w.DIndexDocument, w.DRNCellar, w.RNObject, w.PriValue, wh.DocumentNo,
                   k.NameKind, k.AllowNegative
              FROM Sal.Tbl_DetailDocument d
              JOIN Tbl_Clr_DetailDocument w ON w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                               AND w.RecNoAdvert > 0 AND w.IndexAdvert = h.IndexDocument
              JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo AND wh.RefSale = p_recno
              LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = wh.Company AND k.IndexKind = wh.IndexDocument
             WHERE d.Company = p_company AND d.RefRecNo = p_recno AND (p_drecno IS NULL OR d.DRecNo = p_drecno)
               AND w.DIndexState = 1),
        reasons AS (
            SELECT DISTINCT 1 AS Part, x.DocumentDate AS Date, x.DocumentNo AS No,
                   coalesce(f.FormName, '') || ' به شماره ' || coalesce(x.DocumentNo::text, '') || ' در مورخه '
                   || coalesce(x.DocumentDate, '') || ' بر مبناي ' || coalesce(w.NameKind, '') || ' به شماره '
                   || coalesce(w.DocumentNo::text, '') || ' صادر گرديده است.' AS Line
              FROM w
              JOIN Sal.Tbl_DetailDocument s ON s.Company = w.Company AND s.RecNoAdvert = w.DRecNo
                                           AND s.IndexAdvert = w.DIndexDocument
              JOIN Sal.Tbl_HeadDocument x ON x.Company = s.Company AND x.RecNo = s.RefRecNo
              LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = x.Company AND f.RecNo = x.RefForm
            UNION ALL
            SELECT 2, NULL, g.RNObject, 'کالای "' || coalesce(o.NameObject, '') || '" به تعداد '
                   || trim_scale(g.Qty - g.OnHand)::text || ' موجودی منفی می شود'
              FROM (SELECT w.DRNCellar, w.RNObject, sum(w.PriValue) AS Qty, bool_and(coalesce(w.AllowNegative, 0) = 1) AS Allowed,
                           (SELECT coalesce(sum(t.Qty), 0) FROM Clr.Tbl_Stock t
                             WHERE t.Company = p_company AND t.RNCellar = w.DRNCellar AND t.RNObject = w.RNObject) AS OnHand
                      FROM w WHERE Clr.Fun_KindDirection(w.DIndexDocument) > 0 AND w.RNObject IS NOT NULL
                     GROUP BY w.DRNCellar, w.RNObject) g
              LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = g.RNObject
             WHERE g.Qty > g.OnHand
               AND NOT (g.Allowed AND EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                                               WHERE c.Company = p_company AND c.RecNo = g.DRNCellar AND c.AllowNegative = 1)))
        SELECT string_agg(r.Line, E'\n' ORDER BY r.Part, r.Date, r.No) INTO v_hint FROM reasons r;
        IF v_hint IS NOT NULL THEN
            RETURN CASE WHEN p_step = 2 THEN 'عمليات برگشت از تاييد بدليل خطاهاي زير انجام نشد'
                        ELSE 'عمليات برگشت از اختتام بدليل خطاهاي زير انجام نشد' END || E'\n\n' || v_hint;
        END IF;
    END IF;
    IF p_drecno IS NULL AND p_step IN (2, 3, 5) THEN
        v_hint := Sal.Fun_SettlementUse(p_company, p_recno, p_step = 2);
        IF v_hint IS NOT NULL THEN
            RETURN v_hint;
        END IF;
    END IF;

    IF p_step = 1 THEN
        SELECT o.CodeObject, o.NameObject, f.FormName, bh.DocumentNo, bh.DocumentDate INTO v_bad
          FROM Sal.Tbl_DetailDocument d
          JOIN Sal.Tbl_DetailDocument b ON b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
          JOIN Sal.Tbl_HeadDocument bh ON bh.Company = b.Company AND bh.RecNo = b.RefRecNo
                                      AND bh.IndexDocument = d.IndexAdvert
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = bh.Company AND f.RecNo = bh.RefForm
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
         WHERE d.Company = p_company AND d.RefRecNo = p_recno AND (p_drecno IS NULL OR d.DRecNo = p_drecno)
           AND d.IndexAdvert BETWEEN 3000 AND 3499 AND b.DIndexStatus = 1
         ORDER BY d.Row, d.DRecNo LIMIT 1;
        IF FOUND THEN
            RETURN 'سند مبناي کالاي "' || coalesce(v_bad.CodeObject, '') || ' ' || coalesce(v_bad.NameObject, '')
                || E'\n(' || coalesce(v_bad.FormName, '') || ' به شماره ' || coalesce(v_bad.DocumentNo::text, '')
                || ' در مورخه ' || coalesce(v_bad.DocumentDate, '') || E')\n"' || ' تاييد نشده است.';
        END IF;
        RETURN NULL;
    END IF;

    IF p_step IN (2, 3) THEN
        SELECT f.FormName AS Name, x.DocumentNo, x.DocumentDate INTO v_bad
          FROM Sal.Tbl_DetailDocument d
          JOIN Sal.Tbl_DetailDocument l ON l.Company = d.Company AND l.RecNoAdvert = d.DRecNo
                                       AND l.IndexAdvert = h.IndexDocument
          JOIN Sal.Tbl_HeadDocument x ON x.Company = l.Company AND x.RecNo = l.RefRecNo
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = x.Company AND f.RecNo = x.RefForm
         WHERE d.Company = p_company AND d.RefRecNo = p_recno AND (p_drecno IS NULL OR d.DRecNo = p_drecno)
         ORDER BY x.DocumentDate, x.DocumentNo LIMIT 1;
        IF NOT FOUND THEN
            SELECT k.NameKind AS Name, wh.DocumentNo, wh.DocumentDate INTO v_bad
              FROM Sal.Tbl_DetailDocument d
              JOIN Tbl_Clr_DetailDocument w ON w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                               AND w.RecNoAdvert > 0 AND w.IndexAdvert = h.IndexDocument
              JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
              LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = wh.Company AND k.IndexKind = wh.IndexDocument
             WHERE d.Company = p_company AND d.RefRecNo = p_recno AND (p_drecno IS NULL OR d.DRecNo = p_drecno)
               AND (p_step = 3 OR wh.RefSale IS DISTINCT FROM p_recno)
             ORDER BY wh.DocumentDate, wh.DocumentNo LIMIT 1;
            IF FOUND THEN
                v_bad.Name := coalesce(v_bad.Name, '') || CASE WHEN p_step = 2 THEN ' با شماره ' ELSE ' به شماره ' END;
            END IF;
        ELSE
            v_bad.Name := coalesce(v_bad.Name, '') || ' به شماره ';
        END IF;
        IF v_bad.Name IS NOT NULL THEN
            RETURN CASE WHEN p_step = 2 THEN 'امکان برگشت از تاييد وجود ندارد زيرا:' ELSE 'امکان ابطال سند وجود ندارد زيرا:' END
                || E'\n\n' || v_bad.Name || coalesce(v_bad.DocumentNo::text, '') || ' در مورخه '
                || coalesce(v_bad.DocumentDate, '') || ' بر مبناي اين سند صادر گرديده است.';
        END IF;
        IF p_step = 2 THEN
            IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                         JOIN Clr.Tbl_DetailWeight w ON w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                                        AND w.IndexAdvert = h.IndexDocument
                        WHERE d.Company = p_company AND d.RefRecNo = p_recno
                          AND (p_drecno IS NULL OR d.DRecNo = p_drecno)) THEN
                RETURN 'سند شماره "' || coalesce(h.FinalNo, '') || '" در توزين استفاده شده است.';
            END IF;
            IF coalesce(h.AdvertNo, 0) > 0 THEN
                RETURN 'بدليل صدور سند حسابداري امکان برگشت از تاييد وجود ندارد.';
            END IF;
        END IF;
        RETURN NULL;
    END IF;

    IF p_step = 5 THEN
        SELECT u.Name, u.DocumentNo, u.DocumentDate INTO v_bad
          FROM Sal.Tbl_DetailDocument d
          CROSS JOIN LATERAL (
              SELECT f.FormName AS Name, x.DocumentNo, x.DocumentDate, l.PriQty AS Qty
                FROM Sal.Tbl_DetailDocument l
                JOIN Sal.Tbl_HeadDocument x ON x.Company = l.Company AND x.RecNo = l.RefRecNo
                LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = x.Company AND f.RecNo = x.RefForm
               WHERE l.Company = d.Company AND l.RecNoAdvert = d.DRecNo AND l.IndexAdvert = h.IndexDocument
              UNION ALL
              SELECT k.NameKind, wh.DocumentNo, wh.DocumentDate, w.PriValue
                FROM Tbl_Clr_DetailDocument w
                JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
                LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = wh.Company AND k.IndexKind = wh.IndexDocument
               WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                 AND w.RecNoAdvert > 0 AND w.IndexAdvert = h.IndexDocument) u
         WHERE d.Company = p_company AND d.RefRecNo = p_recno AND (p_drecno IS NULL OR d.DRecNo = p_drecno)
           AND coalesce(d.PriQty, 0) <= (SELECT coalesce(sum(l.PriQty), 0) FROM Sal.Tbl_DetailDocument l
                                          WHERE l.Company = d.Company AND l.RecNoAdvert = d.DRecNo
                                            AND l.IndexAdvert = h.IndexDocument)
                                       + (SELECT coalesce(sum(w.PriValue), 0) FROM Tbl_Clr_DetailDocument w
                                           WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                             AND w.RecNoAdvert > 0 AND w.IndexAdvert = h.IndexDocument)
         ORDER BY d.Row, d.DRecNo, u.DocumentDate, u.DocumentNo LIMIT 1;
        IF FOUND THEN
            v_hint := CASE WHEN p_drecno IS NOT NULL AND h.IndexStatus = 3 THEN 'رديف در وضعيت ابطال مي باشد.'
                           WHEN p_drecno IS NOT NULL THEN 'از امکان ابطال رديف استفاده کنيد.'
                           WHEN h.IndexStatus = 3 THEN 'سند در وضعيت ابطال مي باشد.' END;
            RETURN 'امکان اختتام اين سند وجود ندارد زيرا:' || E'\n\n' || 'کليه اقلام موجود در اين سند در '
                || coalesce(v_bad.Name, '') || ' به شماره ' || coalesce(v_bad.DocumentNo::text, '') || ' در مورخه '
                || coalesce(v_bad.DocumentDate, '')
                || CASE WHEN v_hint IS NULL THEN 'استفاده شده است ' ELSE 'استفاده شده است يا ' || E'\n' || v_hint END;
        END IF;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StatusRefusal(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_StatusRefusal IS
    'Why a status step of a sale document or row is refused (null: it may be taken). Called by Sal.SP_SetDocumentStatus.';
