-- Sends the reviewed service purchase lines of the session's own run (Tbl_Clr_TempAccounting, each line's
-- complementary description appended; another session's run, the same user's too, is not this one's) as one voucher of code 118 through Acc.SP_SendAndSaveDocument and
-- writes its reference back, in the caller's transaction, under its documents' species (Clr.SP_SetPostingSpecies). Needs right 1282 and the session's own company. The fiscal year is the
-- documents' own (they must share one). Under the lock of the documents' headers the build must still be
-- true: every held price row as the build found it, none posted since, no unposted one added, the
-- documents still priced (3, 4), and the lines the user's service purchase lines; otherwise the run must be
-- built again. No line may carry an error (the first is named). Each price row the build met is recorded
-- with the ledger as a source document, and so is a document whose deductions the lines carry, so neither is
-- in two live vouchers, also when two sessions send at once. The write-back: the met price rows with an
-- amount take the reference; their rows, when priced (3, 4), go to 5 with the reference, or 4 while one of
-- their price rows with an amount stays unposted; a document goes to 5 when every row is 5, else 4 (a
-- document with unpriced rows is never 5). Result: the voucher's reference (AdvertNo).
DROP FUNCTION IF EXISTS dbo.SP_Buy_SendPosting(integer, varchar, text, integer, integer, integer);
CREATE FUNCTION dbo.SP_Buy_SendPosting(p_company integer, p_documentdate varchar, p_des text, p_arm integer, p_sort integer,
                                       p_selected integer)
RETURNS TABLE (AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_heads integer[];
    v_whole integer[];
    v_years varchar[];
    v_changed boolean;
    v_voucher record;
    v_stale constant text := 'اسناد خرید خدمات پس از ساخت آرتیکل ها تغییر کرده اند؛ لطفا به روز رسانی کنید.';
BEGIN
    -- purchasing's documents: the right, or its twin for purchase invoices (which is purchasing's own)
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasKindRight(1282, 1169) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege',
            DETAIL = 'right 1282';
    END IF;
    SELECT array_agg(l.RecNo ORDER BY l.RecNo) INTO v_heads FROM Tbl_Buy_TempAccountingDocument l
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session;
    IF v_heads IS NULL THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    -- In key order, so that two runs over the same documents take turns instead of deadlocking.
    SELECT array_agg(DISTINCT h.FiscalYear) INTO v_years
      FROM (SELECT h.FiscalYear FROM Tbl_Buy_HeadDocument h
             WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads) ORDER BY h.RecNo FOR UPDATE) h;
    IF cardinality(v_years) <> 1 THEN
        RAISE EXCEPTION '%', 'اسناد انتخابی از یک سال مالی نیستند.' USING ERRCODE = 'check_violation';
    END IF;

    DROP TABLE IF EXISTS pg_temp.Tmp_Buy_SendHolds;
    CREATE TEMP TABLE Tmp_Buy_SendHolds ON COMMIT DROP AS
    SELECT k.RecNo, k.Tot, k.RefDRecNo, k.RefDocument, k.Met FROM Tbl_Buy_TempAccountingPrice k
     WHERE k.Company = v_actor.Company AND k.UserID = v_actor.UserID AND k.SessionKey = v_session;
    ALTER TABLE pg_temp.Tmp_Buy_SendHolds ADD PRIMARY KEY (RecNo);
    SELECT array_agg(l.RecNo) INTO v_whole FROM Tbl_Buy_TempAccountingDocument l
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session AND l.Detail = 0;

    -- Whole documents: every price row of theirs held, as it was; chosen price rows: each as it was.
    SELECT coalesce(bool_or(c.RecNo IS NULL OR k.RecNo IS NULL OR c.Tot IS DISTINCT FROM k.Tot
                            OR (coalesce(c.AdvertNo, 0) = 0 AND (round(c.Tot, 0) <> 0 OR c.IndexKind = 2))
                               IS DISTINCT FROM k.Met), false)
      INTO v_changed
      FROM (SELECT p.RecNo, p.Tot, p.AdvertNo, p.IndexKind FROM Tbl_Buy_DetailDocument d
              JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
             WHERE d.Company = v_actor.Company AND d.RefRecNo = ANY (coalesce(v_whole, '{}'))
            UNION ALL
            SELECT p.RecNo, p.Tot, p.AdvertNo, p.IndexKind FROM Tbl_Buy_DetailPrice p
             WHERE p.Company = v_actor.Company AND p.RecNo IN (SELECT k.RecNo FROM pg_temp.Tmp_Buy_SendHolds k)
               AND NOT p.RefRecNo IN (SELECT d.DRecNo FROM Tbl_Buy_DetailDocument d
                                       WHERE d.Company = v_actor.Company AND d.RefRecNo = ANY (coalesce(v_whole, '{}')))) c
      FULL JOIN pg_temp.Tmp_Buy_SendHolds k ON k.RecNo = c.RecNo;
    IF v_changed OR NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_SendHolds)
       OR EXISTS (SELECT 1 FROM Tbl_Buy_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads)
                     AND h.IndexState NOT IN (3, 4))
       OR EXISTS (SELECT 1 FROM Tbl_Clr_TempAccounting t
                   WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session
                     AND t.RNDocument NOT IN (1013, 1014, 1017, 1091, 1092)) THEN
        RAISE EXCEPTION '%', v_stale USING ERRCODE = 'serialization_failure';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_TempAccounting t
                    WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Acc.SP_RequireStagedLines('Tbl_Clr_TempAccounting', v_actor.Company, v_actor.UserID);

    -- the right was checked above, its twin for purchase invoices included
    PERFORM Main.SP_SwitchRule('Acc.KindRightChecked', true);
    SELECT * INTO v_voucher FROM Acc.SP_SendAndSaveDocument(
        v_actor.Company, v_years[1], p_documentdate, v_actor.UserID, 118, 0, p_sort, coalesce(p_arm, 0), p_des,
        p_selected,
        (SELECT jsonb_agg(x.Doc) FROM (
             SELECT jsonb_build_object('RecNo', k.RecNo, 'Kind', 1) AS Doc FROM pg_temp.Tmp_Buy_SendHolds k WHERE k.Met
             UNION ALL
             SELECT jsonb_build_object('RecNo', l.RecNo, 'Kind', 2) FROM Tbl_Buy_TempAccountingDocument l
              WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session
                AND l.Deductions) x),
        'Tbl_Clr_TempAccounting', v_actor.Company, v_actor.UserID) v;
    PERFORM Main.SP_SwitchRule('Acc.KindRightChecked', false);
    PERFORM Clr.SP_SetPostingSpecies(v_actor.Company, v_voucher.RecNo, ARRAY(
        SELECT h.IndexDocument FROM Tbl_Buy_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads)), 118);

    PERFORM Main.SP_SwitchRule('Buy.Posting', true);
    PERFORM Main.SP_SwitchRule('Buy.PostingWriteBack', true);
    UPDATE Tbl_Buy_DetailPrice p SET AdvertNo = v_voucher.AdvertNo
      FROM pg_temp.Tmp_Buy_SendHolds k
     WHERE p.Company = v_actor.Company AND p.RecNo = k.RecNo AND k.Met AND p.Tot <> 0
       AND coalesce(p.AdvertNo, 0) = 0;
    UPDATE Tbl_Buy_DetailDocument d
       SET DIndexState = CASE WHEN o.Open THEN 4 ELSE 5 END, RNAccounting = v_voucher.AdvertNo
      FROM (SELECT DISTINCT k.RefDRecNo AS DRecNo FROM pg_temp.Tmp_Buy_SendHolds k WHERE k.Met AND k.Tot <> 0) s
     CROSS JOIN LATERAL (SELECT coalesce(bool_or(p.Tot <> 0 AND coalesce(p.AdvertNo, 0) = 0), false) AS Open
                           FROM Tbl_Buy_DetailPrice p
                          WHERE p.Company = v_actor.Company AND p.RefRecNo = s.DRecNo) o
     WHERE d.Company = v_actor.Company AND d.DRecNo = s.DRecNo AND d.DIndexState IN (3, 4);
    UPDATE Tbl_Buy_HeadDocument h SET IndexState = CASE WHEN o.Open THEN 4 ELSE 5 END
      FROM (SELECT DISTINCT k.RefDocument AS RecNo FROM pg_temp.Tmp_Buy_SendHolds k WHERE k.Met AND k.Tot <> 0) s
     CROSS JOIN LATERAL (SELECT coalesce(bool_or(d.DIndexState < 5), false) AS Open FROM Tbl_Buy_DetailDocument d
                          WHERE d.Company = v_actor.Company AND d.RefRecNo = s.RecNo) o
     WHERE h.Company = v_actor.Company AND h.RecNo = s.RecNo;
    PERFORM Main.SP_SwitchRule('Buy.PostingWriteBack', false);
    PERFORM Main.SP_SwitchRule('Buy.Posting', false);
    PERFORM dbo.SP_Buy_ReleasePosting(v_actor.Company);
    RETURN QUERY SELECT v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SendPosting(integer, varchar, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SendPosting(integer, varchar, text, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SendPosting IS
    'Sends the session user''s reviewed service purchase voucher lines as one voucher and writes the reference back, in the caller''s transaction; the contract is in the file''s head. Called by the service purchase voucher window.';
