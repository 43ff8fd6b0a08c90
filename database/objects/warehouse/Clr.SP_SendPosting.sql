-- Sends the reviewed lines of the session's own run (Tbl_Clr_TempAccounting, each line's complementary
-- description appended; another session's run, the same user's too, is not this one's) as one voucher of code 112 through Acc.SP_SendAndSaveDocument and writes its reference back,
-- in the caller's transaction: the stock-card rows met by the build take the reference, their document rows
-- go to posted (5, or 4 while a row keeps an unposted value) with the reference, the documents follow their
-- rows. Needs right 1282 for every listed document's kind (Clr.SP_RequireKindRight) and, for every listed document, the document's kind. Under the lock of the
-- documents' headers the build must still be true: every stock-card row of the run held by this session with
-- the value it had, none posted since, no unposted row added; otherwise the run must be built again. No line
-- may carry an error (the first is named), and purchasing must not refuse it (Clr.SP_RequirePurchasingPosting).
-- The voucher is filed under its documents' species (Clr.SP_SetPostingSpecies). Each stock-card row is recorded
-- with the ledger as a source document, so a row is never in two live vouchers. Result: the voucher's reference (AdvertNo).
DROP FUNCTION IF EXISTS Clr.SP_SendPosting(integer, varchar, varchar, text, integer, integer, integer);
CREATE FUNCTION Clr.SP_SendPosting(p_company integer, p_fiscalyear varchar, p_documentdate varchar, p_des text,
                                   p_arm integer, p_sort integer, p_selected integer)
RETURNS TABLE (AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record;
    v_heads integer[];
    v_whole integer[];
    v_changed boolean;
    v_voucher record;
    v_stale constant text := 'اسناد انبار پس از ساخت آرتیکل ها تغییر کرده اند؛ لطفا به روز رسانی کنید.';
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Clr.SP_RequireKindRight(1282, v_actor.Company, NULL);

    SELECT array_agg(l.RecNo ORDER BY l.RecNo) INTO v_heads FROM Clr.Tbl_TempListRecNo l
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session
       AND l.RecNo IS NOT NULL;
    IF v_heads IS NULL THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_LockPostedDocuments(v_actor.Company, v_heads);
    PERFORM Clr.SP_RequireKindRight(1282, v_actor.Company, v_heads);
    PERFORM Clr.SP_RequirePurchasingPosting(v_actor.Company, v_heads);
    -- The run's hold, copied with figures of its own: the shared table's statistics lag the runs, and a
    -- plan made on them walks the hold once per row.
    DROP TABLE IF EXISTS pg_temp.Tmp_Clr_SendHolds;
    CREATE TEMP TABLE Tmp_Clr_SendHolds ON COMMIT DROP AS
    SELECT k.RecNo, k.Tot, k.RefDRecNo, k.Met FROM Clr.Tbl_TempAccountingCardex k
     WHERE k.Company = v_actor.Company AND k.UserID = v_actor.UserID AND k.SessionKey = v_session;
    ALTER TABLE pg_temp.Tmp_Clr_SendHolds ADD PRIMARY KEY (RecNo);
    ANALYZE pg_temp.Tmp_Clr_SendHolds;
    SELECT array_agg(l.RecNo) INTO v_whole FROM Clr.Tbl_TempListRecNo l
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session
       AND l.RecNo IS NOT NULL AND l.Detail = 0;

    -- One walk of the documents' rows and their stock-card rows, kept a row each: what the checks below and
    -- the marking need (whether the send marks the row, whether it stays open, whether its stock-card rows
    -- are as the build held them), so that no statement after it reads the stock card again.
    DROP TABLE IF EXISTS pg_temp.Tmp_Clr_SendRows;
    CREATE TEMP TABLE Tmp_Clr_SendRows ON COMMIT DROP AS
    SELECT d.DRecNo, d.RefRecNo, d.DIndexState, d.RNAccounting,
           coalesce(bool_or(k.Met), false) AS Marked,
           -- a stock-card row the send leaves unposted that still has a value keeps the row at state 4
           coalesce(bool_or(c.Tot <> 0 AND coalesce(c.AdvertNo, 0) = 0 AND NOT coalesce(k.Met, false)), false)
               AS Open,
           count(k.RecNo) AS Held,
           coalesce(bool_or(CASE WHEN k.RecNo IS NULL THEN c.Due
                                 ELSE c.Tot IS DISTINCT FROM k.Tot OR c.Due <> k.Met END), false) AS Stale
      FROM unnest(v_heads) w(RecNo)
     CROSS JOIN LATERAL (SELECT d.DRecNo, d.RefRecNo, d.DIndexState, d.RNAccounting FROM Tbl_Clr_DetailDocument d
                          WHERE d.Company = v_actor.Company AND d.RefRecNo = w.RecNo OFFSET 0) d
      LEFT JOIN LATERAL (SELECT c.RecNo, c.Tot, c.AdvertNo,
                                coalesce(c.AdvertNo, 0) = 0 AND (round(c.Tot, 0) <> 0 OR c.IndexKind = 2) AS Due
                           FROM Tbl_Clr_CardexObject c
                          WHERE c.Company = v_actor.Company AND c.RefDRecNo = d.DRecNo OFFSET 0) c ON true
      LEFT JOIN pg_temp.Tmp_Clr_SendHolds k ON k.RecNo = c.RecNo
     GROUP BY d.DRecNo, d.RefRecNo, d.DIndexState, d.RNAccounting;
    ANALYZE pg_temp.Tmp_Clr_SendRows;

    -- Every held row must be as the build found it: there, of the same value, and met by the build exactly
    -- when it is still unposted and worth posting (a row another run posted since, or one taken back, makes
    -- the build stale). In documents mode the hold is every stock-card row of the documents, so the walk
    -- also finds a row added since; in price-row mode the hold is the chosen rows.
    IF v_whole IS NOT NULL THEN
        SELECT coalesce(sum(r.Held), 0) <> (SELECT count(*) FROM pg_temp.Tmp_Clr_SendHolds)
               OR coalesce(bool_or(r.Stale), false)
          INTO v_changed
          FROM pg_temp.Tmp_Clr_SendRows r;
    ELSE
        SELECT coalesce(bool_or(c.RecNo IS NULL OR c.Tot IS DISTINCT FROM k.Tot
                                OR (coalesce(c.AdvertNo, 0) = 0 AND (round(c.Tot, 0) <> 0 OR c.IndexKind = 2))
                                   <> k.Met), false)
          INTO v_changed
          FROM pg_temp.Tmp_Clr_SendHolds k
          LEFT JOIN Tbl_Clr_CardexObject c ON c.Company = v_actor.Company AND c.RecNo = k.RecNo;
    END IF;
    IF v_changed
       OR EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads)
                     AND h.IndexState NOT IN (3, 4)) THEN
        RAISE EXCEPTION '%', v_stale USING ERRCODE = 'serialization_failure';
    END IF;
    PERFORM Acc.SP_RequireStagedLines('Tbl_Clr_TempAccounting', v_actor.Company, v_actor.UserID);

    -- the right was checked above for each document's kind
    PERFORM Main.SP_SwitchRule('Acc.KindRightChecked', true);
    SELECT * INTO v_voucher FROM Acc.SP_SendAndSaveDocument(
        v_actor.Company, p_fiscalyear, p_documentdate, v_actor.UserID, 112, 0, p_sort, coalesce(p_arm, 0), p_des,
        p_selected,
        (SELECT jsonb_agg(jsonb_build_object('RecNo', k.RecNo, 'Kind', 1)) FROM pg_temp.Tmp_Clr_SendHolds k
          WHERE k.Met),
        'Tbl_Clr_TempAccounting', v_actor.Company, v_actor.UserID) v;
    PERFORM Main.SP_SwitchRule('Acc.KindRightChecked', false);

    PERFORM Clr.SP_SetPostingSpecies(v_actor.Company, v_voucher.RecNo, ARRAY(
        SELECT h.IndexDocument FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads)), 112);

    -- ('Clr.StateOnly': the three statements below set states and references only, so the rules that keep
    -- items, units, quantities and values have nothing to look at)
    PERFORM Main.SP_SwitchRule('Clr.StateOnly', true);
    UPDATE Tbl_Clr_CardexObject c SET AdvertNo = v_voucher.AdvertNo
      FROM pg_temp.Tmp_Clr_SendHolds k
     WHERE c.Company = v_actor.Company AND c.RecNo = k.RecNo AND k.Met AND coalesce(c.AdvertNo, 0) = 0;
    -- A row keeps state 4 while one of its stock-card rows keeps an unposted value; the documents follow
    -- their rows (a row already where the send puts it costs its triggers nothing).
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    PERFORM Main.SP_SwitchRule('Clr.Posting', true);
    UPDATE Tbl_Clr_DetailDocument d
       SET DIndexState = CASE WHEN r.Open THEN 4 ELSE 5 END, RNAccounting = v_voucher.AdvertNo
      FROM pg_temp.Tmp_Clr_SendRows r
     WHERE d.Company = v_actor.Company AND d.DRecNo = r.DRecNo AND r.Marked
       AND (r.DIndexState IS DISTINCT FROM CASE WHEN r.Open THEN 4 ELSE 5 END
            OR r.RNAccounting IS DISTINCT FROM v_voucher.AdvertNo);
    PERFORM Main.SP_SwitchRule('Clr.Posting', false);
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    UPDATE Tbl_Clr_HeadDocument h SET IndexState = CASE WHEN coalesce(o.Open, false) THEN 4 ELSE 5 END
      FROM unnest(v_heads) s(RecNo)
      LEFT JOIN (SELECT r.RefRecNo, bool_or(CASE WHEN r.Marked THEN r.Open ELSE r.DIndexState < 5 END) AS Open
                   FROM pg_temp.Tmp_Clr_SendRows r GROUP BY r.RefRecNo) o ON o.RefRecNo = s.RecNo
     WHERE h.Company = v_actor.Company AND h.RecNo = s.RecNo
       AND h.IndexState IS DISTINCT FROM CASE WHEN coalesce(o.Open, false) THEN 4 ELSE 5 END;
    PERFORM Main.SP_SwitchRule('Clr.StateOnly', false);
    PERFORM Clr.SP_ReleasePosting(v_actor.Company);
    RETURN QUERY SELECT v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SendPosting(integer, varchar, varchar, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SendPosting(integer, varchar, varchar, text, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SendPosting IS
    'Sends the session user''s reviewed warehouse voucher lines as one voucher and writes the reference back, in the caller''s transaction; the contract is in the file''s head. Called by the posting window.';
