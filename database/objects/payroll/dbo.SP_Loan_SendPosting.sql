-- Sends the session's own staged loan-fund lines as one voucher of code 117 through
-- Acc.SP_SendAndSaveDocument and writes its reference back, in the caller's transaction: a request's into
-- AdvertNo, an instalment's into AdvertNo (kind 1) or AdvertNo1 (kind 2). Needs right 14040 and the
-- session's own company. Under the movements' row locks the build must still be true: every held movement
-- still unposted and as qualified as it was; no line may carry an error. The ledger records each movement
-- (an instalment under one kind whichever column takes it), so none is in two live vouchers. Result: the
-- voucher's reference (AdvertNo).
DROP FUNCTION IF EXISTS dbo.SP_Loan_SendPosting(integer, varchar, varchar, text, integer, integer, integer);
CREATE FUNCTION dbo.SP_Loan_SendPosting(p_company integer, p_fiscalyear varchar, p_documentdate varchar, p_des text,
                                        p_arm integer, p_sort integer, p_selected integer)
RETURNS TABLE (AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_voucher record;
    v_stale boolean;
BEGIN
    PERFORM Clr.SP_RequireRight(14040);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Loan_TempAdverts h WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID
                      AND h.SessionKey = v_session)
       OR NOT EXISTS (SELECT 1 FROM Tbl_Loan_TempAccounting t
                       WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM 1 FROM Tbl_Loan_RequestLoan r
     WHERE r.Company = v_actor.Company
       AND r.Id IN (SELECT h.TempId FROM Tbl_Loan_TempAdverts h WHERE h.Company = v_actor.Company
                       AND h.UserID = v_actor.UserID AND h.SessionKey = v_session AND h.Movement = 0)
     ORDER BY r.Id FOR UPDATE;
    PERFORM 1 FROM Tbl_Loan_PaymentLoan p
     WHERE p.Company = v_actor.Company
       AND p.Id IN (SELECT h.TempId FROM Tbl_Loan_TempAdverts h WHERE h.Company = v_actor.Company
                       AND h.UserID = v_actor.UserID AND h.SessionKey = v_session AND h.Movement = 1)
     ORDER BY p.Id FOR UPDATE;
    SELECT EXISTS (
        SELECT 1 FROM Tbl_Loan_TempAdverts h
          LEFT JOIN Tbl_Loan_RequestLoan r ON h.Movement = 0 AND r.Company = h.Company AND r.Id = h.TempId
          LEFT JOIN Tbl_Loan_PaymentLoan p ON h.Movement = 1 AND p.Company = h.Company AND p.Id = h.TempId
         WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session
           AND NOT CASE WHEN h.Movement = 0 THEN coalesce(r.RequestStatus_Index >= 3 AND r.AdvertNo IS NULL, false)
                        ELSE coalesce(p.Status_Index >= 2 AND p.AdvertNo IS NULL AND p.AdvertNo1 IS NULL, false) END)
       OR EXISTS (SELECT 1 FROM Tbl_Loan_TempAccounting t
                   WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session
                     AND NOT EXISTS (SELECT 1 FROM Tbl_Loan_TempAdverts h WHERE h.Company = t.Company
                                        AND h.UserID = t.UserID AND h.SessionKey = v_session AND h.TempId = t.RefRecNo))
      INTO v_stale;
    IF v_stale THEN
        RAISE EXCEPTION '%', 'تسهیلات انتخابی پس از ساخت آرتیکل ها تغییر کرده اند؛ لطفا به روز رسانی کنید.'
            USING ERRCODE = 'serialization_failure';
    END IF;
    PERFORM Acc.SP_RequireStagedLines('Tbl_Loan_TempAccounting', v_actor.Company, v_actor.UserID);

    SELECT * INTO v_voucher FROM Acc.SP_SendAndSaveDocument(
        v_actor.Company, p_fiscalyear, p_documentdate, v_actor.UserID, 117, 0, p_sort, coalesce(p_arm, 0),
        coalesce(nullif(btrim(p_des), ''), 'پرداخت تسهیلات'), p_selected,
        (SELECT jsonb_agg(jsonb_build_object('RecNo', h.TempId, 'Kind', h.Movement)) FROM Tbl_Loan_TempAdverts h
          WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session),
        'Tbl_Loan_TempAccounting', v_actor.Company, v_actor.UserID) v;

    PERFORM Main.SP_SwitchRule('Loan.RequestState', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', true);
    UPDATE Tbl_Loan_RequestLoan r SET AdvertNo = v_voucher.AdvertNo
      FROM Tbl_Loan_TempAdverts h
     WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session AND h.Movement = 0
       AND r.Company = h.Company AND r.Id = h.TempId;
    UPDATE Tbl_Loan_PaymentLoan p
       SET AdvertNo = CASE WHEN h.PostKind = 1 THEN v_voucher.AdvertNo ELSE p.AdvertNo END,
           AdvertNo1 = CASE WHEN h.PostKind = 2 THEN v_voucher.AdvertNo ELSE p.AdvertNo1 END
      FROM Tbl_Loan_TempAdverts h
     WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID AND h.SessionKey = v_session AND h.Movement = 1
       AND p.Company = h.Company AND p.Id = h.TempId;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', false);
    PERFORM Main.SP_SwitchRule('Loan.RequestState', false);
    DELETE FROM Tbl_Loan_TempAdverts h WHERE h.Company = v_actor.Company AND h.UserID = v_actor.UserID
                                         AND h.SessionKey = v_session;
    DELETE FROM Tbl_Loan_TempAccounting t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
    RETURN QUERY SELECT v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_SendPosting(integer, varchar, varchar, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_SendPosting(integer, varchar, varchar, text, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_SendPosting IS
    'Sends the staged loan-fund lines as one voucher of code 117 and writes the reference back, in the caller''s transaction; the contract is in the file''s head. Called by the loan-fund voucher window.';
