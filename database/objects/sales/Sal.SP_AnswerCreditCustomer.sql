-- Records that the session's user answered "go on" to the credit question of a sale document: only the
-- outcome the check gives now (2 or 4) and only for the document's present total, so that a changed
-- document asks again. The answer lets that user's confirmation pass that question, nothing else.
CREATE OR REPLACE FUNCTION Sal.SP_AnswerCreditCustomer(p_company integer, p_recno integer, p_outcome integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    IF p_outcome NOT IN (2, 4)
       OR Sal.Fun_CheckCreditCustomerOnDocumentSaving(p_company, p_recno) IS DISTINCT FROM p_outcome THEN
        RAISE EXCEPTION 'پاسخ با وضعیت اعتبار مشتری این سند همخوان نیست.' USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO Sal.Tbl_CreditAnswer (Company, RefRecNo, UserID, Outcome, SumTot)
    SELECT v_actor.Company, p_recno, v_actor.UserID, p_outcome, h.SumTot
      FROM Sal.Tbl_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno
    ON CONFLICT (Company, RefRecNo, UserID, Outcome)
    DO UPDATE SET AnswerTime = localtimestamp, SumTot = EXCLUDED.SumTot;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_AnswerCreditCustomer(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_AnswerCreditCustomer(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_AnswerCreditCustomer IS
    'Records a user''s answer to go past a customer''s credit ceiling on one sale document. Called by the sale document window.';
