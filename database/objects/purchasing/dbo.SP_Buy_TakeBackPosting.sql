-- Takes back a voucher that service purchases posted, in the caller's transaction: the voucher goes through
-- the posting interface's deletion (its module's mark 4), and on its success (code 7) the price rows of the
-- fiscal year's documents that carry the reference lose it, their rows return to priced (3, reference
-- emptied) or, where another voucher still holds one of a row's price rows, to 4 with that voucher, and those
-- documents (only they) follow their rows: 3 when no row is above 3, else 4. Needs right 1283 and every
-- document of the voucher one the user reads (else code 0); the company is
-- the session's own (p_company, any other refused); the documents are locked while this runs. Result: the deletion's code and message (null for
-- 7); any other code (the voucher checked or final, an account deactivated, a branch the user may not
-- delete in) leaves the voucher and the documents as they were.
DROP FUNCTION IF EXISTS dbo.SP_Buy_TakeBackPosting(integer, varchar, integer);
CREATE FUNCTION dbo.SP_Buy_TakeBackPosting(p_company integer, p_fiscalyear varchar, p_advertno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_heads integer[];
    v_rows integer[];
    v_result record;
BEGIN
    -- purchasing's documents: the right, or its twin for purchase invoices (which is purchasing's own)
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasKindRight(1283, 1169) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege',
            DETAIL = 'right 1283';
    END IF;
    SELECT array_agg(DISTINCT h.RecNo), array_agg(DISTINCT d.DRecNo) INTO v_heads, v_rows
      FROM Tbl_Buy_DetailPrice p
      JOIN Tbl_Buy_DetailDocument d ON d.Company = p.Company AND d.DRecNo = p.RefRecNo
      JOIN Tbl_Buy_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE p.Company = v_actor.Company AND p.AdvertNo = p_advertno AND h.FiscalYear = p_fiscalyear;
    -- A voucher holding a document the user does not read is not the user's to take back.
    IF v_heads IS NULL OR coalesce(p_advertno, 0) <= 0
       OR (NOT Main.Fun_IsInstallationRole()
           AND EXISTS (SELECT 1 FROM Tbl_Buy_HeadDocument h
                        WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads)
                          AND NOT h.IssuantID = ANY (dbo.Fun_Buy_ViewableIssuers()))) THEN
        RETURN QUERY SELECT 0, Acc.Fun_TakeBackRefusal(0, NULL, p_advertno);
        RETURN;
    END IF;
    PERFORM 1 FROM Tbl_Buy_HeadDocument h
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads) ORDER BY h.RecNo FOR UPDATE;

    PERFORM Main.SP_SwitchRule('Acc.KindRightChecked', true);
    SELECT * INTO v_result FROM Acc.SP_TakeBackVoucher(v_actor.Company, v_actor.UserID, p_advertno, p_fiscalyear, 4) t;
    PERFORM Main.SP_SwitchRule('Acc.KindRightChecked', false);
    IF v_result.Code <> 7 THEN
        RETURN QUERY SELECT v_result.Code, v_result.Message;
        RETURN;
    END IF;

    PERFORM Main.SP_SwitchRule('Buy.Posting', true);
    PERFORM Main.SP_SwitchRule('Buy.PostingWriteBack', true);
    UPDATE Tbl_Buy_DetailPrice p SET AdvertNo = NULL
     WHERE p.Company = v_actor.Company AND p.AdvertNo = p_advertno AND p.RefRecNo = ANY (v_rows);
    UPDATE Tbl_Buy_DetailDocument d
       SET DIndexState = s.State, RNAccounting = CASE WHEN s.State = 3 THEN NULL ELSE s.Other END
      FROM (SELECT d.DRecNo,
                   CASE WHEN max(p.AdvertNo) FILTER (WHERE p.Tot <> 0) > 0 THEN 4 ELSE 3 END AS State,
                   max(p.AdvertNo) FILTER (WHERE p.Tot <> 0) AS Other
              FROM Tbl_Buy_DetailDocument d
              LEFT JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
             WHERE d.Company = v_actor.Company AND d.DRecNo = ANY (v_rows)
             GROUP BY d.DRecNo) s
     WHERE d.Company = v_actor.Company AND d.DRecNo = s.DRecNo
       AND (d.DIndexState IS DISTINCT FROM s.State OR d.RNAccounting IS DISTINCT FROM
            CASE WHEN s.State = 3 THEN NULL ELSE s.Other END);
    UPDATE Tbl_Buy_HeadDocument h
       SET IndexState = CASE WHEN NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                                               WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                                                 AND d.DIndexState > 3) THEN 3 ELSE 4 END
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads) AND h.IndexState > 3;
    PERFORM Main.SP_SwitchRule('Buy.PostingWriteBack', false);
    PERFORM Main.SP_SwitchRule('Buy.Posting', false);
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_TakeBackPosting(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_TakeBackPosting(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_TakeBackPosting IS
    'Takes back a service purchase voucher and returns its documents to their priced states, in the caller''s transaction; the contract is in the file''s head. Called by the voucher list and the document window.';
