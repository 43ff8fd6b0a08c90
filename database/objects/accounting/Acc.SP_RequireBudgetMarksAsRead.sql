-- Holds the voucher lines whose budget marks the account review's user changed (p_read: each line's mark as
-- the review read it, {"DRecNo": mark}) for the caller's transaction, and refuses the save when one line's
-- stored mark is no longer the one read, so that another user's mark set in between is never written over
-- unseen. Its refusal has SQLSTATE TV001.
CREATE OR REPLACE FUNCTION Acc.SP_RequireBudgetMarksAsRead(p_company integer, p_read jsonb)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- In key order, so that two saves over the same lines queue instead of deadlocking.
    PERFORM 1 FROM Tbl_Acc_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.DRecNo IN (SELECT k::integer FROM jsonb_object_keys(coalesce(p_read, '{}')) k)
     ORDER BY d.DRecNo FOR UPDATE;
    IF EXISTS (SELECT 1 FROM jsonb_each_text(coalesce(p_read, '{}')) r(k, v)
                 LEFT JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = p_company AND d.DRecNo = r.k::integer
                WHERE d.DRecNo IS NULL OR coalesce(d.BudgetReporting, 1) <> r.v::smallint) THEN
        RAISE EXCEPTION 'اطلاعات توسط کاربر دیگری تغییر کرده است' USING ERRCODE = 'TV001';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_RequireBudgetMarksAsRead(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_RequireBudgetMarksAsRead IS
    'Holds and checks the voucher lines whose budget marks a review save changes, as read. Called by dbo.SP_Acc_SaveBudgetMarks.';
