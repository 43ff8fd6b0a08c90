-- Saves a purchase request or order in the confirming mode: the state the whole-document actions left
-- (p_state: 2 confirmed, every line confirmed with its requested quantity; 3 cancelled, every line cancelled;
-- 1 the confirmation undone, every line temporary; the loaded state when none was taken), then each line's
-- own state (2 or 3), confirmed quantity (Qty, in the line's unit, kept only while the line is 2) and
-- description; the header takes the confirmation date and the user as confirmer. Under the header's and
-- its lines' locks and the version the caller loaded.
--
-- p_lines: [{DRecNo, DIndexStatus, Qty, Des}] for lines of this document; lines not sent keep their values.
-- Rights: 1374 (requests) or 1377 (orders), and for a change of the document's state 1375 / 1378 (confirm,
-- undo) or 1376 / 1379 (cancel). A document whose lines later documents took is no longer changed here, and
-- no line's confirmed quantity falls below what was taken of it.
DROP FUNCTION IF EXISTS Clr.SP_ConfirmOrderBuy(integer, integer, integer, integer, text, jsonb, integer);
CREATE FUNCTION Clr.SP_ConfirmOrderBuy(p_recno integer, p_kind integer, p_version integer, p_state integer,
                                       p_confdate text, p_lines jsonb, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_old Clr.Tbl_HeadOrderBuy%ROWTYPE;
    v_bad record;
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN (1165, 1166) THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE p_kind WHEN 1165 THEN 1374 ELSE 1377 END);
    v_old := Clr.Fun_OrderBuyLockedHeader(v_company, p_recno, p_kind, p_version);
    IF p_state IS NULL OR p_state NOT BETWEEN 1 AND 3 OR v_old.IndexStatus = 4 THEN
        RAISE EXCEPTION 'سند بایستی در وضعیت تایید باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_state <> v_old.IndexStatus THEN
        PERFORM Clr.SP_RequireRight(CASE WHEN p_state = 3 THEN CASE p_kind WHEN 1165 THEN 1376 ELSE 1379 END
                                         ELSE CASE p_kind WHEN 1165 THEN 1375 ELSE 1378 END END);
    END IF;

    -- Lines later documents took: by order lines (requests past temporary), by warehouse rows (from 2 on).
    SELECT coalesce(o.CodeObject, sv.ServiceCode) AS CodeObject, coalesce(o.NameObject, sv.ServiceName) AS NameObject,
           x.ByOrder INTO v_bad
      FROM Clr.Tbl_DetailOrderBuy d
      JOIN LATERAL (SELECT true AS ByOrder FROM Clr.Tbl_DetailOrderBuy n
                     WHERE p_kind = 1165 AND v_old.IndexStatus > 1 AND n.Company = d.Company
                       AND n.RecNoAdvert = d.DRecNo AND n.DIndexDocument = 1166
                    UNION ALL
                    SELECT false FROM Tbl_Clr_DetailDocument w
                     WHERE v_old.IndexStatus >= 2 AND w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                       AND w.IndexAdvert = p_kind
                    LIMIT 1) x ON true
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = d.Company AND sv.RecNo = d.RNService
     WHERE d.Company = v_company AND d.RefRecNo = p_recno
     ORDER BY d.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'کالای "' || coalesce(v_bad.CodeObject, '') || ' ' || coalesce(v_bad.NameObject, '') || '" '
            || CASE WHEN v_bad.ByOrder THEN 'در سفارش خرید استفاده شده است.' ELSE 'خرید انبار استفاده شده است.' END
            USING ERRCODE = 'check_violation';
    END IF;

    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_confdate), false) THEN
        RAISE EXCEPTION 'تاریخ تایید نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_confdate < v_old.DocumentDate THEN
        RAISE EXCEPTION 'تاریخ تایید نمی تواند کوچکتر از تاریخ درخواست باشد.' USING ERRCODE = 'check_violation';
    END IF;

    -- Undoing the confirmation is this function's own step back, with its right asked above.
    PERFORM Main.SP_SwitchRule('Clr.OrderBuyBack', p_state = 1 AND p_state <> v_old.IndexStatus);
    -- The whole-document action.
    IF p_state <> v_old.IndexStatus THEN
        UPDATE Clr.Tbl_DetailOrderBuy d
           SET DIndexStatus = p_state,
               Qty = CASE WHEN p_state = 2 THEN d.RqstQty END,
               PriQty = CASE WHEN p_state = 2 THEN d.PriRqstQty ELSE 0 END,
               ForQty = CASE WHEN p_state = 2 THEN d.ForRqstQty ELSE 0 END
         WHERE d.Company = v_company AND d.RefRecNo = p_recno;
    END IF;

    -- Each line's own state and confirmed quantity.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_OrderBuyConfirm (Line integer, DRecNo integer, DIndexStatus integer,
        Qty numeric, Des varchar(200), HasDes boolean) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_OrderBuyConfirm');
    TRUNCATE pg_temp.Tmp_Clr_OrderBuyConfirm;
    INSERT INTO pg_temp.Tmp_Clr_OrderBuyConfirm
    SELECT x.n, (e ->> 'drecno')::integer, nullif(e ->> 'dindexstatus', '')::integer,
           nullif(replace(e ->> 'qty', ',', ''), '')::numeric, e ->> 'des', e ? 'des'
      FROM jsonb_array_elements(coalesce(p_lines, '[]')) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS e FROM jsonb_each(x.v) k) l;
    SELECT c.Line, CASE WHEN d.DRecNo IS NULL THEN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.'
                        WHEN c.DIndexStatus NOT IN (2, 3) AND c.DIndexStatus <> d.DIndexStatus
                             THEN 'وضعيت نامعتبر مي باشد.'
                        ELSE 'مقدار تاييد نامعتبر مي باشد.' END AS Message
      INTO v_bad
      FROM pg_temp.Tmp_Clr_OrderBuyConfirm c
      LEFT JOIN Clr.Tbl_DetailOrderBuy d ON d.Company = v_company AND d.DRecNo = c.DRecNo AND d.RefRecNo = p_recno
     WHERE d.DRecNo IS NULL OR (c.DIndexStatus NOT IN (2, 3) AND c.DIndexStatus <> d.DIndexStatus) OR c.Qty < 0
     ORDER BY c.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text;
    END IF;
    UPDATE Clr.Tbl_DetailOrderBuy d
       SET DIndexStatus = coalesce(c.DIndexStatus, d.DIndexStatus),
           Qty = CASE WHEN coalesce(c.DIndexStatus, d.DIndexStatus) = 2 THEN coalesce(c.Qty, d.Qty) END,
           PriQty = CASE WHEN coalesce(c.DIndexStatus, d.DIndexStatus) <> 2 THEN 0
                         WHEN c.Qty IS NULL THEN d.PriQty ELSE round(q.PriValue, 3) END,
           ForQty = CASE WHEN coalesce(c.DIndexStatus, d.DIndexStatus) <> 2 THEN 0
                         WHEN c.Qty IS NULL THEN d.ForQty ELSE round(q.ForValue, 3) END,
           Des = CASE WHEN c.HasDes THEN c.Des ELSE d.Des END
      FROM pg_temp.Tmp_Clr_OrderBuyConfirm c
      JOIN Clr.Tbl_DetailOrderBuy r ON r.Company = v_company AND r.DRecNo = c.DRecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
      -- A service line is counted in its one unit.
      LEFT JOIN LATERAL dbo.Fun_Clr_ConvertQuantity(coalesce(c.Qty, 0), coalesce(r.RNScruple = o.RNScruple, true),
                                                    coalesce(o.Each, 0),
                                                    coalesce(o.Equal, 0), coalesce(o.RNSecScruple, 0) <> 0) q ON true
     WHERE d.Company = v_company AND d.DRecNo = c.DRecNo;

    -- No line below what later documents took of it.
    SELECT d.Row INTO v_bad
      FROM Clr.Tbl_DetailOrderBuy d
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
     WHERE d.Company = v_company AND d.RefRecNo = p_recno
       AND round(CASE WHEN coalesce(d.RNScruple = o.RNScruple, true) THEN d.PriQty ELSE d.ForQty END, 3)
           < (SELECT coalesce(sum(CASE WHEN coalesce(d.RNScruple = o.RNScruple, true) THEN t.Pri ELSE t.For END), 0)
                FROM (SELECT n.PriRqstQty AS Pri, n.ForRqstQty AS For FROM Clr.Tbl_DetailOrderBuy n
                       WHERE n.Company = d.Company AND n.RecNoAdvert = d.DRecNo AND n.DIndexDocument = 1166
                         AND p_kind = 1165 AND n.DIndexStatus <> 3
                      UNION ALL
                      SELECT w.PriValue, w.ForValue FROM Tbl_Clr_DetailDocument w
                       WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo AND w.IndexAdvert = p_kind) t)
     ORDER BY d.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'از رکورد فوق در عملیات های بعدی استفاده شده است.',
            DETAIL = v_bad.Row::text;
    END IF;

    UPDATE Clr.Tbl_HeadOrderBuy h
       SET ConfDate = p_confdate, IndexStatus = p_state, RefSeconder = v_actor.UserID, Version = h.Version + 1,
           ModifyUser = session_user::text, ModifyDate = to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')
     WHERE h.Company = v_company AND h.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('Clr.OrderBuyBack', false);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ConfirmOrderBuy(integer, integer, integer, integer, text, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ConfirmOrderBuy(integer, integer, integer, integer, text, jsonb, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_ConfirmOrderBuy IS
    'Saves a purchase request or order in the confirming mode: the document''s state, its lines'' states and confirmed quantities, under its lock. Called by the purchase request and order window (OrderBuyData::fConfirm).';
