-- What a confirmation of a sale document asks of its customer's credit, in the confirming transaction
-- (Sal.Fun_CheckCreditCustomerOnDocumentSaving, whose balance lock it then holds): 1 and 3 refuse; 2 and 4
-- refuse too unless the confirming user has answered to go on (Sal.SP_AnswerCreditCustomer) for this
-- document, this outcome and its present total. A refusal's message is the window's text; its hint
-- "credit-question:2" or "credit-question:4" tells the window to ask the user.
CREATE OR REPLACE FUNCTION Sal.SP_RequireCreditCustomer(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_outcome integer := Sal.Fun_CheckCreditCustomerOnDocumentSaving(p_company, p_recno);
BEGIN
    IF v_outcome = 1 THEN
        RAISE EXCEPTION '%', 'ارزش اين فاکتور از سقف اعتبار هر فاکتور اين مشتري بيشتر است'
            USING ERRCODE = 'check_violation', HINT = 'credit-refused:1';
    ELSIF v_outcome = 3 THEN
        RAISE EXCEPTION '%', 'با اين فاکتور بدهي مشتري از سقف اعتباراتش بيشتر مي شود '
            USING ERRCODE = 'check_violation', HINT = 'credit-refused:3';
    ELSIF v_outcome IN (2, 4)
          AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_CreditAnswer a JOIN Sal.Tbl_HeadDocument h
                                     ON h.Company = a.Company AND h.RecNo = a.RefRecNo
                           WHERE a.Company = v_actor.Company AND a.RefRecNo = p_recno
                             AND a.UserID = v_actor.UserID AND a.Outcome = v_outcome
                             AND a.SumTot IS NOT DISTINCT FROM h.SumTot) THEN
        RAISE EXCEPTION '%', (CASE v_outcome
                WHEN 2 THEN 'ارزش اين فاکتور از سقف اعتبار هر فاکتور اين مشتري بيشتر است آيا ادامه ميدهيد'
                ELSE 'با اين فاکتور بدهي  اين مشتري از سقف اعتباراتش بيشتر ميشود آيا ادامه ميدهيد ' END)
            USING ERRCODE = 'check_violation', HINT = 'credit-question:' || v_outcome;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RequireCreditCustomer(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_RequireCreditCustomer IS
    'Refuses a sale document''s confirmation that its customer''s credit forbids, or that asks and has no answer of the user. Called by Sal.Trg_HeadDocument_Credit.';
