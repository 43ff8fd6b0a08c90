-- Confirms a goods request, or confirms a confirmed one again: each row sent takes its confirmed quantity
-- (Value, in the row's unit, converted to both units) and its delivery state (0 in progress or 2 not needed);
-- the header takes state 2, the confirmation date and the confirmer, its rows the date. The day number
-- stays. Under the header's lock, with the state the caller loaded: of two confirmers at once the second
-- finds the state changed and is refused.
--
-- p_lines: [{DRecNo, Value, IndexReceipt}] for rows of this request; rows not sent keep their figures.
-- Rights: 1373, and 1235 when a row is marked not needed. A confirmed quantity may not fall below what has
-- been delivered against the row, nor below what purchase requests (not cancelled) took of it.
DROP FUNCTION IF EXISTS Clr.SP_ConfirmRqstObject(integer, integer, text, jsonb, integer);
CREATE FUNCTION Clr.SP_ConfirmRqstObject(p_recno integer, p_loaded_state integer, p_date text, p_lines jsonb,
                                         p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
    v_year record;
    v_bad record;
BEGIN
    PERFORM Clr.SP_RequireRight(1373);
    v_old := Clr.Fun_RqstLockedHeader(v_company, p_recno, p_loaded_state);
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN
        RAISE EXCEPTION 'تاریخ تایید نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_date < v_old.RqstDate THEN
        RAISE EXCEPTION 'تاریخ تایید نمی تواند کوچکتر از تاریخ درخواست باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = v_old.FiscalYear;
    IF NOT FOUND OR p_date > v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_RqstConfirm (Line integer, DRecNo integer, Value numeric,
        IndexReceipt integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_RqstConfirm');
    TRUNCATE pg_temp.Tmp_Clr_RqstConfirm;
    INSERT INTO pg_temp.Tmp_Clr_RqstConfirm
    SELECT x.n, (e ->> 'drecno')::integer, coalesce(nullif(replace(e ->> 'value', ',', ''), '')::numeric, 0),
           coalesce(nullif(e ->> 'indexreceipt', '')::integer, 0)
      FROM jsonb_array_elements(coalesce(p_lines, '[]')) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS e FROM jsonb_each(x.v) k) l;
    SELECT c.Line, CASE WHEN d.DRecNo IS NULL THEN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.'
                        WHEN c.Value < 0 THEN 'مقدار تایید شده نامعتبر مي باشد.'
                        WHEN c.IndexReceipt <> coalesce(d.IndexReceipt, 0) AND c.IndexReceipt NOT IN (0, 2)
                             THEN 'وضعيت تحويل نامعتبر مي باشد.'
                        WHEN c.Value < Clr.Fun_RqstDelivered(d.DRecNo, v_company)
                             THEN 'مقدار تایید شده کالای ' || o.NameObject || ' کمتر از مقدار تحویل شده است'
                        ELSE 'مقدار تایید شده کالای ' || o.NameObject || ' کمتر از مقدار درخواست خرید آن است' END AS Message,
           c.IndexReceipt = 2 AND coalesce(d.IndexReceipt, 0) <> 2 AS NotNeeded
      INTO v_bad
      FROM pg_temp.Tmp_Clr_RqstConfirm c
      LEFT JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.DRecNo = c.DRecNo AND d.RefRecNo = p_recno
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = d.RNObject
     WHERE d.DRecNo IS NULL OR c.Value < 0
        OR (c.IndexReceipt <> coalesce(d.IndexReceipt, 0) AND c.IndexReceipt NOT IN (0, 2))
        OR c.Value < Clr.Fun_RqstDelivered(d.DRecNo, v_company)
        OR c.Value < (SELECT coalesce(sum(CASE WHEN d.RNScruple = o.RNScruple THEN l.PriRqstQty ELSE l.ForRqstQty END), 0)
                        FROM Clr.Tbl_DetailOrderBuy l
                       WHERE l.Company = d.Company AND l.RecNoAdvert = d.DRecNo AND l.DIndexDocument = 1165
                         AND l.DIndexStatus <> 3)
     ORDER BY c.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_RqstConfirm c
                 JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.DRecNo = c.DRecNo
                WHERE c.IndexReceipt = 2 AND coalesce(d.IndexReceipt, 0) <> 2) THEN
        PERFORM Clr.SP_RequireRight(1235);
    END IF;

    UPDATE Tbl_Clr_DetailDocument d
       SET Value = n.Value, IndexReceipt = n.IndexReceipt, PriValue = round(n.PriValue, 3),
           ForValue = round(n.ForValue, 3)
      FROM (SELECT c.DRecNo, c.Value, c.IndexReceipt, q.PriValue, q.ForValue
              FROM pg_temp.Tmp_Clr_RqstConfirm c
              JOIN Tbl_Clr_DetailDocument r ON r.Company = v_company AND r.DRecNo = c.DRecNo
              JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
             CROSS JOIN LATERAL dbo.Fun_Clr_ConvertQuantity(c.Value, r.RNScruple = o.RNScruple, coalesce(o.Each, 0),
                                                            coalesce(o.Equal, 0), coalesce(o.RNSecScruple, 0) <> 0) q) n
     WHERE d.Company = v_company AND d.DRecNo = n.DRecNo;
    UPDATE Tbl_Clr_DetailDocument d SET DDocumentDate = p_date
     WHERE d.Company = v_company AND d.RefRecNo = p_recno;
    UPDATE Tbl_Clr_HeadDocument h
       SET DocumentDate = p_date, SeconderID = v_actor.UserID, IndexState = 2,
           ModifyUser = session_user::text, ModifyDate = to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')
     WHERE h.Company = v_company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ConfirmRqstObject(integer, integer, text, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ConfirmRqstObject(integer, integer, text, jsonb, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_ConfirmRqstObject IS
    'Confirms a goods request with its rows'' confirmed quantities, under the header''s lock. Called by the goods request window in confirmation (RqstObjectData::fConfirm).';
