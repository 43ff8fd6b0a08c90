-- One operation of an insurance request, in the caller's transaction, for the session's own user and
-- company (p_company must be the session's). Confirm, Decline and UndoConfirm need right 14063; Clearing,
-- DelClearing, DelClearingAll and Extend 14064; DeleteAll 14062. A user without it is refused with
-- insufficient_privilege.
--   Confirm (status 0 -> 1): the premium is the request's amount plus, for each covered person, the
--     contract's premium below or above its age limit; it is split into one instalment a month from the
--     start date to the end date in whole rials, the remainder on the last, so the parts sum to it exactly;
--     with the contract's value-added tax each part carries its tax at the contract's rate.
--   Decline (0 -> 2): p_row the reason (one of the company's, or NULL).
--   UndoConfirm (1 or 2 -> 0): the instalments dropped; refused while one is settled.
--   Clearing, DelClearing, Extend: instalment p_row (one of the request's) settled on p_date, unsettled, or
--     extended; DelClearingAll unsettles all. All settled makes the request settled (3), back to 1 when not.
--   DeleteAll: the request's instalments removed (refused while one is settled).
-- Result: Error, empty when done, else the reason (nothing changed).
CREATE OR REPLACE FUNCTION dbo.SP_Loan_RequestInsurance_CalculateAndSave(
    p_company integer, p_request integer, p_row integer, p_operation text, p_date varchar)
RETURNS TABLE (Error text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_right integer;
    v_request Tbl_Loan_RequestInsurance%ROWTYPE;
    v_treaty Tbl_Loan_InsuranceTreaty%ROWTYPE;
    v_total numeric;
    v_count integer;
    v_part numeric;
    v_status integer;
BEGIN
    v_right := CASE p_operation
        WHEN 'Confirm' THEN 14063 WHEN 'Decline' THEN 14063 WHEN 'UndoConfirm' THEN 14063
        WHEN 'Clearing' THEN 14064 WHEN 'DelClearing' THEN 14064 WHEN 'DelClearingAll' THEN 14064
        WHEN 'Extend' THEN 14064 WHEN 'DeleteAll' THEN 14062 END;
    IF v_right IS NULL THEN
        RETURN QUERY SELECT 'نوع عملیات مشخص نشده!'::text;
        RETURN;
    END IF;
    PERFORM Clr.SP_RequireRight(v_right);
    SELECT * INTO v_request FROM Tbl_Loan_RequestInsurance r
     WHERE r.Company = v_actor.Company AND r.Id = p_request FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'درخواست بیمه یافت نشد.'::text;
        RETURN;
    END IF;
    SELECT * INTO v_treaty FROM Tbl_Loan_InsuranceTreaty t
     WHERE t.Company = v_actor.Company AND t.Id = v_request.Id_InsuranceTreaty;

    IF p_operation IN ('Confirm', 'Decline') AND v_request.RequestStatus_Index <> 0 THEN
        RETURN QUERY SELECT 'درخواست در دست بررسی نیست.'::text;
        RETURN;
    ELSIF p_operation = 'UndoConfirm' AND v_request.RequestStatus_Index NOT IN (1, 2) THEN
        RETURN QUERY SELECT 'درخواست تایید یا رد نشده است.'::text;
        RETURN;
    ELSIF p_operation IN ('UndoConfirm', 'DeleteAll')
          AND EXISTS (SELECT 1 FROM Tbl_Loan_PaymentInsurance p WHERE p.Company = v_actor.Company
                         AND p.Id_RequestInsurance = p_request AND p.Status_Index = 2) THEN
        RETURN QUERY SELECT 'اقساط وام انتخابی پرداخت شده است.'::text;
        RETURN;
    ELSIF p_operation IN ('Clearing', 'DelClearing', 'Extend')
          AND NOT EXISTS (SELECT 1 FROM Tbl_Loan_PaymentInsurance p WHERE p.Company = v_actor.Company
                             AND p.Id = p_row AND p.Id_RequestInsurance = p_request) THEN
        RETURN QUERY SELECT 'قسط انتخابی از این درخواست نیست.'::text;
        RETURN;
    ELSIF p_operation = 'Decline' AND p_row IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM Tbl_Loan_InsuranceDeclineReason d WHERE d.Company = v_actor.Company
                             AND d.Id = p_row) THEN
        RETURN QUERY SELECT 'علت عدم تایید یافت نشد.'::text;
        RETURN;
    ELSIF p_operation IN ('Clearing', 'Extend') AND coalesce(p_date, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RETURN QUERY SELECT 'تاریخ عملیات مشخص نشده!'::text;
        RETURN;
    END IF;

    PERFORM Main.SP_SwitchRule('Loan.InsuranceState', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestinsurance', true);
    IF p_operation = 'Confirm' THEN
        v_total := v_request.Amount
            + coalesce((SELECT sum(CASE WHEN d.Age < v_treaty.AgeRange THEN coalesce(v_treaty.BelowAgeAmount, 0)
                                        ELSE coalesce(v_treaty.AboveAgeAmount, 0) END)
                          FROM Tbl_Loan_RequestInsuranceDetails d
                         WHERE d.Company = v_actor.Company AND d.Id_RequestInsurance = p_request), 0);
        v_count := greatest(1, (substr(v_request.EndDate, 1, 4)::integer * 12 + substr(v_request.EndDate, 6, 2)::integer)
                              - (substr(v_request.StartDate, 1, 4)::integer * 12 + substr(v_request.StartDate, 6, 2)::integer));
        v_part := floor(v_total / v_count);
        INSERT INTO Tbl_Loan_PaymentInsurance (Company, Id_RequestInsurance, Usance_Date, Amount, TaxAndTollAmount)
        SELECT v_actor.Company, p_request, dbo.Fun_Loan_AddMonths(v_request.StartDate, i),
               a.Amount, CASE WHEN v_treaty.TaxAndTollCalculate THEN round(a.Amount * v_treaty.TaxAndTollRate / 100) ELSE 0 END
          FROM generate_series(0, v_count - 1) i
         CROSS JOIN LATERAL (SELECT CASE WHEN i = v_count - 1 THEN v_total - v_part * (v_count - 1) ELSE v_part END AS Amount) a;
        UPDATE Tbl_Loan_RequestInsurance r SET RequestStatus_Index = 1
         WHERE r.Company = v_actor.Company AND r.Id = p_request;
    ELSIF p_operation = 'Decline' THEN
        UPDATE Tbl_Loan_RequestInsurance r SET RequestStatus_Index = 2, Id_DeclineReason = p_row
         WHERE r.Company = v_actor.Company AND r.Id = p_request;
    ELSIF p_operation = 'UndoConfirm' THEN
        -- Taking the confirmation back (14063) takes the instalments it made, whose deletion is 14062's.
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_paymentinsurance', true);
        DELETE FROM Tbl_Loan_PaymentInsurance p WHERE p.Company = v_actor.Company AND p.Id_RequestInsurance = p_request;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_paymentinsurance', false);
        UPDATE Tbl_Loan_RequestInsurance r SET RequestStatus_Index = 0, Id_DeclineReason = NULL
         WHERE r.Company = v_actor.Company AND r.Id = p_request;
    ELSIF p_operation = 'DeleteAll' THEN
        DELETE FROM Tbl_Loan_PaymentInsurance p WHERE p.Company = v_actor.Company AND p.Id_RequestInsurance = p_request;
    ELSE
        UPDATE Tbl_Loan_PaymentInsurance p
           SET Status_Index = CASE p_operation WHEN 'Clearing' THEN 2 WHEN 'Extend' THEN 1 ELSE 0 END,
               Pay_Date = CASE WHEN p_operation = 'Clearing' THEN p_date END,
               Usance_Date = CASE WHEN p_operation = 'Extend' THEN p_date ELSE p.Usance_Date END
         WHERE p.Company = v_actor.Company AND p.Id_RequestInsurance = p_request
           AND (p.Id = p_row OR p_operation = 'DelClearingAll');
        IF v_request.RequestStatus_Index IN (1, 3) THEN
            v_status := CASE WHEN EXISTS (SELECT 1 FROM Tbl_Loan_PaymentInsurance p WHERE p.Company = v_actor.Company
                                             AND p.Id_RequestInsurance = p_request AND p.Status_Index <> 2) THEN 1 ELSE 3 END;
            UPDATE Tbl_Loan_RequestInsurance r SET RequestStatus_Index = v_status
             WHERE r.Company = v_actor.Company AND r.Id = p_request AND r.RequestStatus_Index <> v_status;
        END IF;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestinsurance', false);
    PERFORM Main.SP_SwitchRule('Loan.InsuranceState', false);
    RETURN QUERY SELECT ''::text;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_RequestInsurance_CalculateAndSave(integer, integer, integer, text, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_RequestInsurance_CalculateAndSave(integer, integer, integer, text, varchar)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_RequestInsurance_CalculateAndSave IS
    'An insurance request''s operations (confirm, decline, undo, instalment settlement, DeleteAll), each under its right for the session''s user. Called by TForm_Loan_RequestInsurance.';
