-- Sends the reviewed sales voucher lines of the session's own run (Sal.Tbl_TempAccounting, each line's
-- supplementary description appended; another session's run, the same user's too, is not this one's) as
-- one voucher through Acc.SP_SendAndSaveDocument, under code 105 for sale invoices or 114 for return
-- invoices, and writes the voucher's reference into AdvertNo of the run's documents, all in the caller's
-- transaction: a failure anywhere leaves neither voucher nor reference; the run's hold goes with it.
-- Under the lock of the documents' headers each must still be as the build found it (confirmed, unposted,
-- its header unchanged since), else the run must be built again; no line may carry an error (the first is
-- named). The ledger records the documents against the voucher, so a document is never in two live
-- vouchers. Needs the posting right 3138 (asked again by the ledger for the code). Result: the voucher's
-- reference (AdvertNo).
DROP FUNCTION IF EXISTS Sal.SP_SendPosting(integer, varchar, varchar, text, integer, integer, integer);
CREATE FUNCTION Sal.SP_SendPosting(p_company integer, p_fiscalyear varchar, p_documentdate varchar, p_des text,
                                   p_arm integer, p_sort integer, p_selected integer)
RETURNS TABLE (AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record;
    v_heads integer[];
    v_sale boolean;
    v_stale boolean;
    v_voucher record;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3138) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT array_agg(l.RecNo ORDER BY l.RecNo), bool_and(l.IsSale) INTO v_heads, v_sale FROM Sal.Tbl_TempListRecNo l
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session;
    IF v_heads IS NULL OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_TempAccounting t
                                       WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID
                                         AND t.SessionKey = v_session) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    -- In key order, so that two runs over shared documents wait for each other rather than deadlock.
    PERFORM 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads)
     ORDER BY h.RecNo FOR UPDATE;
    SELECT count(h.RecNo) <> cardinality(v_heads)
           OR coalesce(bool_or(NOT (h.xmin = l.Version) OR h.IndexStatus IS DISTINCT FROM 2
                               OR coalesce(h.AdvertNo, 0) <> 0), false)
      INTO v_stale
      FROM Sal.Tbl_TempListRecNo l
      LEFT JOIN Sal.Tbl_HeadDocument h ON h.Company = l.Company AND h.RecNo = l.RecNo
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session;
    IF v_stale THEN
        RAISE EXCEPTION '%', 'اسناد فروش پس از ساخت آرتیکل ها تغییر کرده یا صادر شده اند؛ لطفا به روز رسانی کنید.'
            USING ERRCODE = 'serialization_failure';
    END IF;
    PERFORM Acc.SP_RequireStagedLines('Sal.Tbl_TempAccounting', v_actor.Company, v_actor.UserID);

    SELECT * INTO v_voucher FROM Acc.SP_SendAndSaveDocument(
        v_actor.Company, p_fiscalyear, p_documentdate, v_actor.UserID, CASE WHEN v_sale THEN 105 ELSE 114 END, 0,
        p_sort, coalesce(p_arm, 0), p_des, p_selected,
        (SELECT jsonb_agg(jsonb_build_object('RecNo', x, 'Kind', 0)) FROM unnest(v_heads) x),
        'Sal.Tbl_TempAccounting', v_actor.Company, v_actor.UserID) v;

    -- The reference goes on the documents only here, under the posting's own rule.
    PERFORM Main.SP_SwitchRule('Sal.Posting', true);
    UPDATE Sal.Tbl_HeadDocument h SET AdvertNo = v_voucher.AdvertNo
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads);
    PERFORM Main.SP_SwitchRule('Sal.Posting', false);
    DELETE FROM Sal.Tbl_TempAccountingBuilt b
     WHERE b.Company = v_actor.Company AND b.UserID = v_actor.UserID AND b.SessionKey = v_session;
    DELETE FROM Sal.Tbl_TempListRecNo l
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session;
    RETURN QUERY SELECT v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SendPosting(integer, varchar, varchar, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SendPosting(integer, varchar, varchar, text, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SendPosting IS
    'Sends the session''s reviewed sales voucher lines as one voucher (105 or 114) and writes the reference back, in the caller''s transaction; the contract is in the file''s head. Called by the voucher issue window.';
