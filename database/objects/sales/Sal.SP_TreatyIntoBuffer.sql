-- Fills the session's sale row buffer from a contract: each goods or service item of the contract with a
-- quantity still open becomes a buffer row after the buffer's last, in the unit, at the rate (or currency
-- and currency rate) of the latest active line that names it (a rate is one of the unit it was typed in). What is open of an item is the
-- contract's quantity (amendments included, Sal.View_ObjectTreaty) less what its counted documents sold
-- (Sal.Fun_TreatySold; the document being changed, p_recno, not counted, since its rows are in the
-- buffer) less what the buffer holds of it already. Only for a user who may enter or change documents of
-- the form, and only for an active contract of the session's company with lines. The rows are a proposal:
-- the save weighs the document against the contract again under the contract's lock. Returns the rows added.
CREATE OR REPLACE FUNCTION Sal.SP_TreatyIntoBuffer(p_process integer, p_form integer, p_treaty integer,
                                                   p_recno integer DEFAULT 0, p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_row integer;
    v_count integer;
BEGIN
    PERFORM Sal.SP_RequireProcessRight(p_process, p_form, 'insert', 'edit');
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineTreaty t
                    WHERE t.Company = v_actor.Company AND t.RecNo = p_treaty AND t.IsActive = 1
                      AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailTreaty d
                                   WHERE d.Company = t.Company AND d.RefTreaty = t.RecNo AND d.IsActive = 1)) THEN
        PERFORM Sal.SP_RaiseDocumentError('قرارداد انتخابی معتبر نمی باشد.', 0, 'RefTreaty');
    END IF;
    SELECT coalesce(max(t.Row), 0) INTO v_row FROM Sal.Tbl_TempExportation t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid();

    WITH allowed AS (
        SELECT o.KindOfService::integer AS Kind, o.RefObject, sum(o.PriQty) AS PriQty, sum(o.ForQty) AS ForQty,
               min(o.Priority * 10000 + o.Row) AS FirstSeen
          FROM Sal.View_ObjectTreaty o
         WHERE o.Company = v_actor.Company AND o.RefTreaty = p_treaty
         GROUP BY 1, 2),
    latest AS (
        SELECT DISTINCT ON (o.KindOfService, o.RefObject) o.KindOfService::integer AS Kind, o.RefObject, o.RefScruple,
               o.Rate, o.RNValuta, o.CurRate
          FROM Sal.View_ObjectTreaty o
         WHERE o.Company = v_actor.Company AND o.RefTreaty = p_treaty AND o.PriQty > 0
         ORDER BY o.KindOfService, o.RefObject, o.Priority DESC, o.Row DESC),
    own AS (
        SELECT coalesce(d.KindOfService, 1)::integer AS Kind, d.RNObject, sum(coalesce(d.PriQty, 0)) AS PriQty,
               sum(coalesce(d.ForQty, 0)) AS ForQty
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
         WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND p_recno <> 0 AND h.RefTreaty = p_treaty
           AND h.RefForm = coalesce(p.RefFormTreaty, h.RefForm) AND coalesce(h.IndexStatus, 0) <> 3
         GROUP BY 1, 2),
    held AS (
        SELECT coalesce(t.DRefServiceName, 1)::integer AS Kind, t.RNObject, sum(coalesce(t.PriQty, t.Qty, 0)) AS PriQty,
               sum(coalesce(t.ForQty, 0)) AS ForQty
          FROM Sal.Tbl_TempExportation t
         WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid()
           AND t.AdvertNo IS DISTINCT FROM '1' AND t.RNObject IS NOT NULL
         GROUP BY 1, 2),
    open AS (
        SELECT a.Kind, a.RefObject, a.FirstSeen,
               a.PriQty - coalesce(s.PriQty, 0) + coalesce(w.PriQty, 0) - coalesce(b.PriQty, 0) AS OpenQty,
               a.ForQty - coalesce(s.ForQty, 0) + coalesce(w.ForQty, 0) - coalesce(b.ForQty, 0) AS OpenFor
          FROM allowed a
          LEFT JOIN Sal.Fun_TreatySold(v_actor.Company, p_treaty) s ON s.KindOfService = a.Kind AND s.RefObject = a.RefObject
          LEFT JOIN own w ON w.Kind = a.Kind AND w.RNObject = a.RefObject
          LEFT JOIN held b ON b.Kind = a.Kind AND b.RNObject = a.RefObject)
    INSERT INTO Sal.Tbl_TempExportation (
        Company, UserID, SessionPid, Row, Status, DIndexStatus, DRecNo, DRefServiceName, ServiceName, RNObject,
        CodeObject, NameObject, RNScruple, NameScruple, PriScruple, ForScruple, Each, Equal, Qty, PriQty, ForQty,
        Rate, Amount, RNValuta, NameValuta, CurRate, CurAmount, IsGift, IsChange, SaveRecord)
    SELECT v_actor.Company, v_actor.UserID, pg_backend_pid(),
           v_row + row_number() OVER (ORDER BY x.Kind, x.FirstSeen), 'موقت', 1, 0, x.Kind,
           CASE x.Kind WHEN 1 THEN 'کالا' ELSE 'خدمات' END, x.RefObject,
           coalesce(g.CodeObject, sv.ServiceCode), coalesce(g.NameObject, sv.ServiceName),
           u.Unit, sc.NameScruple, coalesce(g.RNScruple, sv.RNScruple),
           CASE WHEN x.Kind = 1 THEN g.RNSecScruple END,
           CASE WHEN x.Kind = 1 THEN g.Each END, CASE WHEN x.Kind = 1 THEN g.Equal END,
           CASE WHEN u.Second THEN x.OpenFor ELSE x.OpenQty END, x.OpenQty,
           CASE WHEN u.Second THEN x.OpenFor
                WHEN x.Kind = 1 AND g.RNSecScruple IS NOT NULL AND coalesce(g.Each, 0) > 0
                THEN round(x.OpenQty * g.Equal / g.Each, 6) END,
           l.Rate, round(x.OpenQty * coalesce(l.Rate, 0), 0), l.RNValuta, v.NameValuta, l.CurRate,
           round(x.OpenQty * coalesce(l.CurRate, 0), 0), 0, 1, 1
      FROM open x
      JOIN latest l ON l.Kind = x.Kind AND l.RefObject = x.RefObject
      LEFT JOIN Tbl_Clr_DefineObject g ON x.Kind = 1 AND g.Company = v_actor.Company AND g.RecNo = x.RefObject
      LEFT JOIN Sal.Tbl_DefineService sv ON x.Kind = 2 AND sv.Company = v_actor.Company AND sv.RecNo = x.RefObject
      CROSS JOIN LATERAL (
          SELECT x.Kind = 1 AND l.RefScruple = g.RNSecScruple AND g.RNSecScruple IS DISTINCT FROM g.RNScruple
                 AND x.OpenFor > 0 AS Second) q
      CROSS JOIN LATERAL (
          SELECT q.Second, CASE WHEN q.Second THEN g.RNSecScruple ELSE coalesce(g.RNScruple, sv.RNScruple) END AS Unit) u
      LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = v_actor.Company AND sc.RecNo = u.Unit
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = v_actor.Company AND v.RecNo = l.RNValuta
     WHERE x.OpenQty > 0
     ORDER BY x.Kind, x.FirstSeen;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_TreatyIntoBuffer(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_TreatyIntoBuffer(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_TreatyIntoBuffer IS
    'Fills the session''s sale row buffer with what is still open of a contract''s items. Called by SaleTreaty::fFillRows (sales/contracts/Unit_Sal_TreatyPicker).';
