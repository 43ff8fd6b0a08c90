-- A module's voucher taken back through the posting interface's deletion under the module's mark, in the
-- caller's transaction: Code 7 and no message when it went, else the deletion's code with the refusal's
-- message (Acc.Fun_TakeBackRefusal). The caller has checked its right and found its rows first.
CREATE OR REPLACE FUNCTION Acc.SP_TakeBackVoucher(p_company integer, p_user integer, p_advertno integer,
                                                  p_fiscalyear varchar, p_mark integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_result record;
BEGIN
    SELECT * INTO v_result FROM Acc.SP_DeleteDocumentAccounting(p_company, p_user, p_advertno, p_fiscalyear, p_mark) r;
    RETURN QUERY SELECT v_result.DAdvertNo,
                        CASE WHEN v_result.DAdvertNo = 7 THEN NULL::text
                             ELSE Acc.Fun_TakeBackRefusal(v_result.DAdvertNo, v_result.Message, p_advertno) END;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_TakeBackVoucher(integer, integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_TakeBackVoucher IS
    'Takes back a module''s voucher under its mark, with the refusal''s message. Called by dbo.SP_Loan_TakeBackPosting and dbo.SP_Buy_TakeBackPosting.';
