-- Takes back a loan-fund voucher of the fiscal year, in the caller's transaction: the voucher goes through
-- the posting interface's deletion (the fund's mark 7), and on its success (code 7) the requests and
-- instalments the ledger recorded against it lose that reference (only where they carry it). Needs right
-- 14041 and the session's own company. Result: the deletion's code and message (null for 7); any other code
-- leaves the voucher and the movements as they were.
DROP FUNCTION IF EXISTS dbo.SP_Loan_TakeBackPosting(integer, varchar, integer);
CREATE FUNCTION dbo.SP_Loan_TakeBackPosting(p_company integer, p_fiscalyear varchar, p_advertno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_requests integer[];
    v_payments integer[];
    v_result record;
BEGIN
    PERFORM Clr.SP_RequireRight(14041);
    SELECT array_agg(s.RecNo) FILTER (WHERE s.Kind = 0), array_agg(s.RecNo) FILTER (WHERE s.Kind = 1)
      INTO v_requests, v_payments
      FROM Acc.Fun_PostedSources(v_actor.Company, p_fiscalyear, p_advertno, 7) s;
    IF v_requests IS NULL AND v_payments IS NULL THEN
        RETURN QUERY SELECT 0, Acc.Fun_TakeBackRefusal(0, NULL, p_advertno);
        RETURN;
    END IF;
    SELECT * INTO v_result FROM Acc.SP_TakeBackVoucher(v_actor.Company, v_actor.UserID, p_advertno, p_fiscalyear, 7) t;
    IF v_result.Code <> 7 THEN
        RETURN QUERY SELECT v_result.Code, v_result.Message;
        RETURN;
    END IF;
    PERFORM Main.SP_SwitchRule('Loan.RequestState', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', true);
    UPDATE Tbl_Loan_RequestLoan r SET AdvertNo = NULL
     WHERE r.Company = v_actor.Company AND r.Id = ANY (coalesce(v_requests, '{}')) AND r.AdvertNo = p_advertno;
    UPDATE Tbl_Loan_PaymentLoan p
       SET AdvertNo = CASE WHEN p.AdvertNo = p_advertno THEN NULL ELSE p.AdvertNo END,
           AdvertNo1 = CASE WHEN p.AdvertNo1 = p_advertno THEN NULL ELSE p.AdvertNo1 END
     WHERE p.Company = v_actor.Company AND p.Id = ANY (coalesce(v_payments, '{}'))
       AND p_advertno IN (p.AdvertNo, p.AdvertNo1);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', false);
    PERFORM Main.SP_SwitchRule('Loan.RequestState', false);
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_TakeBackPosting(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_TakeBackPosting(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_TakeBackPosting IS
    'Takes back a loan-fund voucher and clears its references, in the caller''s transaction; the contract is in the file''s head. Called by the loan-fund voucher window.';
