-- One operation of a loan request, in the caller's transaction, for the session's own user and company
-- (p_company must be the session's; the user never comes from the client). Each operation needs its right:
-- Confirm and Decline 14023, CalculatePayments 14024, Clearing, DelClearing, DelClearingAll, ClearingAll
-- Extend, ClearingPart and Surchange 14025, UndoLastChanges 14026; a user without it is refused with insufficient_privilege.
--   Confirm (status 0 -> 1): p_amount, more than 0 and not above the requested amount, becomes
--     ConfirmedAmount; p_date the decision date. Decline (0 -> 2): p_date the decision date.
--   CalculatePayments (1 -> 3): p_count instalments (1 for a contract paid in one sum, at most the
--     contract's MaxPaymentNumber) from p_firstdate at the contract's interval. The principal parts are the
--     confirmed amount in whole rials, the remainder on the last, so they sum to it exactly. The interest is
--     worked out here from the contract, never taken from the caller: none without HasProfit; else each
--     instalment's amount by the contract's instalment formula (dbo.Fun_Loan_FormulaValue, the program's
--     evaluator) over the confirmed amount, the principal left before it (SumDebrisAmount), its principal
--     part (PayAmount), the loan's months (Payment_MonthNumber) and ProfitRate, the part above the
--     principal being its interest; without a formula, the principal left before it at ProfitRate a year
--     for the interval's months, in whole rials.
--   Clearing, DelClearing, Extend: the instalment p_payment (one of the request's) is settled on p_date,
--     unsettled, or extended; ClearingAll settles every open one early (3); DelClearingAll unsettles all.
--     A request whose instalments are all settled is settled (4), and again paid out (3) when one is not.
--     A posted instalment is not unsettled.
--   ClearingPart: p_amount, more than 0 and at most the open principal, repaid on p_firstdate (p_date when
--     empty) from the last open instalments back: each one it covers is settled early (3) for its principal,
--     its interest waived; the one it covers in part is split, the covered part a settled row of its own, so
--     the principal parts still sum to the confirmed amount.
--   Surchange: the instalment p_payment's days of delay, from its due date to its payment (p_date when
--     unpaid), and its late penalty, worked out here: by the contract's penalty formula over the request's
--     and the instalment's figures (SumDebrisAmount the request's open balance, PayAmount and
--     PayProfitAmount the instalment's principal and interest, DelayDays, ProfitRate the penalty rate), else
--     the instalment amount at the contract's yearly penalty rate for the days.
--   UndoLastChanges: the request and its instalments as they were before the first operation dated
--     p_date, exactly; refused while an operation dated later stands or a voucher holds any of them.
-- Every operation but the undo is journalled with the rows as they were. Result: Error, empty when done,
-- else the reason (nothing changed).
-- The form that took the instalments' amounts from the caller goes.
DROP FUNCTION IF EXISTS dbo.SP_Loan_RequestLoan_CalculateAndSave(integer, integer, integer, text, varchar, numeric,
                                                                 integer, varchar, numeric[]);
DROP FUNCTION IF EXISTS dbo.SP_Loan_RequestLoan_CalculateAndSave(integer, integer, integer, text, varchar, numeric,
                                                                 integer, varchar);
CREATE FUNCTION dbo.SP_Loan_RequestLoan_CalculateAndSave(
    p_company integer, p_request integer, p_payment integer, p_operation text, p_date varchar, p_amount numeric,
    p_count integer, p_firstdate varchar)
RETURNS TABLE (Error text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_right integer;
    v_request Tbl_Loan_RequestLoan%ROWTYPE;
    v_treaty Tbl_Loan_DefineLoanTreaty%ROWTYPE;
    v_payment Tbl_Loan_PaymentLoan%ROWTYPE;
    v_journal record;
    v_step integer;
    v_part numeric;
    v_principal numeric;
    v_count integer;
    v_left numeric;
    v_days integer;
    v_months integer;
    v_value numeric;
    v_profit numeric;
    i integer;
BEGIN
    v_right := CASE p_operation
        WHEN 'Confirm' THEN 14023 WHEN 'Decline' THEN 14023
        WHEN 'CalculatePayments' THEN 14024
        WHEN 'Clearing' THEN 14025 WHEN 'DelClearing' THEN 14025 WHEN 'DelClearingAll' THEN 14025
        WHEN 'ClearingAll' THEN 14025 WHEN 'Extend' THEN 14025
        WHEN 'ClearingPart' THEN 14025 WHEN 'Surchange' THEN 14025
        WHEN 'UndoLastChanges' THEN 14026 END;
    IF v_right IS NULL THEN
        RETURN QUERY SELECT 'نوع عملیات مشخص نشده!'::text;
        RETURN;
    END IF;
    PERFORM Clr.SP_RequireRight(v_right);
    IF coalesce(p_date, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RETURN QUERY SELECT 'تاریخ عملیات مشخص نشده!'::text;
        RETURN;
    END IF;
    SELECT * INTO v_request FROM Tbl_Loan_RequestLoan r
     WHERE r.Company = v_actor.Company AND r.Id = p_request FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'درخواست وام یافت نشد.'::text;
        RETURN;
    END IF;
    SELECT * INTO v_treaty FROM Tbl_Loan_DefineLoanTreaty t
     WHERE t.Company = v_actor.Company AND t.Id = v_request.Id_TreatyLoan;
    IF p_operation IN ('Clearing', 'DelClearing', 'Extend', 'Surchange') THEN
        SELECT * INTO v_payment FROM Tbl_Loan_PaymentLoan p
         WHERE p.Company = v_actor.Company AND p.Id = p_payment AND p.Id_RequestLoan = p_request FOR UPDATE;
        IF NOT FOUND THEN
            RETURN QUERY SELECT 'قسط انتخابی از این درخواست نیست.'::text;
            RETURN;
        END IF;
    END IF;

    IF p_operation = 'UndoLastChanges' THEN
        IF v_request.RequestStatus_Index = 0 THEN
            RETURN QUERY SELECT 'درخواست در دست بررسی است و تغییری برای بازگردانی ندارد.'::text;
            RETURN;
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Loan_RequestLoanJournal j
                    WHERE j.Company = v_actor.Company AND j.Id_RequestLoan = p_request AND j.OperationDate > p_date) THEN
            RETURN QUERY SELECT 'ابتدا تغییرات تاریخ های بعد از این تاریخ بازگردانی شوند.'::text;
            RETURN;
        END IF;
        SELECT j.Id, j.RequestBefore, j.PaymentsBefore INTO v_journal FROM Tbl_Loan_RequestLoanJournal j
         WHERE j.Company = v_actor.Company AND j.Id_RequestLoan = p_request AND j.OperationDate = p_date
         ORDER BY j.Id LIMIT 1;
        IF NOT FOUND THEN
            RETURN QUERY SELECT 'در این تاریخ تغییری ثبت نشده است.'::text;
            RETURN;
        END IF;
        IF v_request.AdvertNo IS NOT NULL
           OR EXISTS (SELECT 1 FROM Tbl_Loan_PaymentLoan p WHERE p.Company = v_actor.Company AND p.Id_RequestLoan = p_request
                         AND (p.AdvertNo IS NOT NULL OR p.AdvertNo1 IS NOT NULL)) THEN
            RETURN QUERY SELECT 'برای این درخواست سند حسابداری صادر شده است؛ ابتدا سند حذف شود.'::text;
            RETURN;
        END IF;
        PERFORM Main.SP_SwitchRule('Loan.RequestState', true);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', true);
        UPDATE Tbl_Loan_RequestLoan r
           SET RequestStatus_Index = b.RequestStatus_Index, ConfirmDate = b.ConfirmDate,
               ConfirmedAmount = b.ConfirmedAmount, PayStartDate = b.PayStartDate, Payment_Number = b.Payment_Number,
               UpdateUserId = b.UpdateUserId
          FROM jsonb_populate_record(NULL::Tbl_Loan_RequestLoan, v_journal.RequestBefore) b
         WHERE r.Company = v_actor.Company AND r.Id = p_request;
        DELETE FROM Tbl_Loan_PaymentLoan p WHERE p.Company = v_actor.Company AND p.Id_RequestLoan = p_request;
        INSERT INTO Tbl_Loan_PaymentLoan SELECT * FROM jsonb_populate_recordset(NULL::Tbl_Loan_PaymentLoan,
                                                                                  v_journal.PaymentsBefore);
        DELETE FROM Tbl_Loan_RequestLoanJournal j
         WHERE j.Company = v_actor.Company AND j.Id_RequestLoan = p_request AND j.Id >= v_journal.Id;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', false);
        PERFORM Main.SP_SwitchRule('Loan.RequestState', false);
        RETURN QUERY SELECT ''::text;
        RETURN;
    END IF;

    PERFORM Main.SP_SwitchRule('Loan.RequestState', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', true);
    INSERT INTO Tbl_Loan_RequestLoanJournal (Company, Id_RequestLoan, OperationDate, Operation, UserID,
                                             RequestBefore, PaymentsBefore)
    VALUES (v_actor.Company, p_request, p_date, p_operation, v_actor.UserID, to_jsonb(v_request),
            coalesce((SELECT jsonb_agg(to_jsonb(p) ORDER BY p.Id) FROM Tbl_Loan_PaymentLoan p
                       WHERE p.Company = v_actor.Company AND p.Id_RequestLoan = p_request), '[]'::jsonb));

    IF p_operation IN ('Confirm', 'Decline') THEN
        IF v_request.RequestStatus_Index <> 0 THEN
            RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'درخواست در وضعیت بررسی نیست.';
        END IF;
        IF p_operation = 'Confirm' AND (coalesce(p_amount, 0) <= 0 OR p_amount > v_request.RequestAmount) THEN
            RAISE EXCEPTION USING MESSAGE = 'loan.refused',
                DETAIL = 'مبلغ تایید شده باید بیشتر از صفر و حداکثر برابر مبلغ درخواستی باشد.';
        END IF;
        UPDATE Tbl_Loan_RequestLoan r
           SET RequestStatus_Index = CASE p_operation WHEN 'Confirm' THEN 1 ELSE 2 END, ConfirmDate = p_date,
               ConfirmedAmount = CASE p_operation WHEN 'Confirm' THEN round(p_amount, 0) END,
               UpdateUserId = v_actor.UserID
         WHERE r.Company = v_actor.Company AND r.Id = p_request;

    ELSIF p_operation = 'CalculatePayments' THEN
        IF v_request.RequestStatus_Index <> 1 THEN
            RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'درخواست تایید نشده است.';
        END IF;
        IF coalesce(p_firstdate, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' OR p_firstdate < v_request.ConfirmDate THEN
            RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'تاریخ اولین قسط نامعتبر است.';
        END IF;
        v_count := CASE WHEN v_treaty.PayMentIndex = 5 THEN 1 ELSE p_count END;
        IF coalesce(v_count, 0) <= 0 OR v_count > coalesce(v_treaty.MaxPaymentNumber, v_count) OR v_count > 999 THEN
            RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'تعداد اقساط مشخص نشده';
        END IF;
        v_step := dbo.Fun_Loan_IntervalMonths(v_treaty.PayMentIndex);
        v_months := v_count * v_step;
        v_part := trunc(v_request.ConfirmedAmount / v_count);
        v_left := v_request.ConfirmedAmount;
        FOR i IN 1 .. v_count LOOP
            v_principal := CASE WHEN i < v_count THEN v_part ELSE v_left END;
            v_profit := 0;
            IF v_treaty.HasProfit AND btrim(coalesce(v_treaty.PaymentLatinFormul, '')) <> '' THEN
                v_value := dbo.Fun_Loan_FormulaValue(v_treaty.PaymentLatinFormul, jsonb_build_object(
                    'ConfirmedAmount', v_request.ConfirmedAmount, 'SumDebrisAmount', v_left, 'PayAmount', v_principal,
                    'PayProfitAmount', 0, 'Payment_MonthNumber', v_months, 'DelayDays', 0,
                    'ProfitRate', v_treaty.ProfitRate));
                IF v_value IS NULL THEN
                    RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'ساختار فرمول صحیح نمی باشد!';
                END IF;
                v_profit := greatest(v_value - v_principal, 0);
            ELSIF v_treaty.HasProfit THEN
                v_profit := round(v_left * v_treaty.ProfitRate * v_step / 1200, 0);
            END IF;
            INSERT INTO Tbl_Loan_PaymentLoan (Company, Id_RequestLoan, Usance_Date, Amount, ProfitAmount, InfoAmount)
            VALUES (v_actor.Company, p_request, dbo.Fun_Loan_AddMonths(p_firstdate, (i - 1) * v_step), v_principal,
                    v_profit, v_principal + v_profit);
            v_left := v_left - v_principal;
        END LOOP;
        UPDATE Tbl_Loan_RequestLoan r
           SET RequestStatus_Index = 3, PayStartDate = p_firstdate, Payment_Number = v_count,
               UpdateUserId = v_actor.UserID
         WHERE r.Company = v_actor.Company AND r.Id = p_request;

    ELSE
        IF v_request.RequestStatus_Index NOT IN (3, 4) THEN
            RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'تسهیلات پرداخت و تقسیط نشده است.';
        END IF;
        IF p_operation = 'Clearing' THEN
            IF v_payment.Status_Index NOT IN (0, 1) THEN
                RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'قسط انتخابی تسویه شده است.';
            END IF;
            UPDATE Tbl_Loan_PaymentLoan p
               SET Status_Index = 2, Pay_Date = p_date, PayAmount = p.Amount, PayProfitAmount = p.ProfitAmount
             WHERE p.Company = v_actor.Company AND p.Id = p_payment;
        ELSIF p_operation = 'Extend' THEN
            IF v_payment.Status_Index <> 0 THEN
                RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'قسط انتخابی تسویه نشده نیست.';
            END IF;
            UPDATE Tbl_Loan_PaymentLoan p SET Status_Index = 1 WHERE p.Company = v_actor.Company AND p.Id = p_payment;
        ELSIF p_operation IN ('DelClearing', 'DelClearingAll') THEN
            IF EXISTS (SELECT 1 FROM Tbl_Loan_PaymentLoan p
                        WHERE p.Company = v_actor.Company AND p.Id_RequestLoan = p_request
                          AND (p_operation = 'DelClearingAll' OR p.Id = p_payment)
                          AND p.Status_Index IN (2, 3) AND (p.AdvertNo IS NOT NULL OR p.AdvertNo1 IS NOT NULL)) THEN
                RAISE EXCEPTION USING MESSAGE = 'loan.refused',
                    DETAIL = 'برای قسط تسویه شده سند حسابداری صادر شده است؛ ابتدا سند حذف شود.';
            END IF;
            UPDATE Tbl_Loan_PaymentLoan p
               SET Status_Index = 0, Pay_Date = NULL, PayAmount = NULL, PayProfitAmount = NULL
             WHERE p.Company = v_actor.Company AND p.Id_RequestLoan = p_request
               AND (p_operation = 'DelClearingAll' OR p.Id = p_payment) AND p.Status_Index IN (2, 3);
        ELSIF p_operation = 'ClearingPart' THEN
            v_left := round(coalesce(p_amount, 0), 0);
            IF v_left <= 0 OR v_left > (SELECT coalesce(sum(p.Amount), 0) FROM Tbl_Loan_PaymentLoan p
                                         WHERE p.Company = v_actor.Company AND p.Id_RequestLoan = p_request
                                           AND p.Status_Index IN (0, 1)) THEN
                RAISE EXCEPTION USING MESSAGE = 'loan.refused',
                    DETAIL = 'مبلغ پرداختی باید بیشتر از صفر و حداکثر برابر مانده اصل تسهیلات باشد.';
            END IF;
            IF coalesce(p_firstdate, '') <> '' AND p_firstdate !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
                RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'تاریخ پرداخت نامعتبر است.';
            END IF;
            FOR v_payment IN SELECT * FROM Tbl_Loan_PaymentLoan p
                              WHERE p.Company = v_actor.Company AND p.Id_RequestLoan = p_request
                                AND p.Status_Index IN (0, 1) ORDER BY p.Usance_Date DESC, p.Id DESC LOOP
                EXIT WHEN v_left <= 0;
                IF v_payment.Amount <= v_left THEN
                    UPDATE Tbl_Loan_PaymentLoan p
                       SET Status_Index = 3, Pay_Date = coalesce(nullif(p_firstdate, ''), p_date),
                           PayAmount = p.Amount, PayProfitAmount = 0
                     WHERE p.Company = v_actor.Company AND p.Id = v_payment.Id;
                    v_left := v_left - v_payment.Amount;
                ELSE
                    UPDATE Tbl_Loan_PaymentLoan p SET Amount = p.Amount - v_left, InfoAmount = p.InfoAmount - v_left
                     WHERE p.Company = v_actor.Company AND p.Id = v_payment.Id;
                    INSERT INTO Tbl_Loan_PaymentLoan (Company, Id_RequestLoan, Usance_Date, Amount, ProfitAmount,
                                                      InfoAmount, Status_Index, Pay_Date, PayAmount, PayProfitAmount)
                    VALUES (v_actor.Company, p_request, v_payment.Usance_Date, v_left, 0, v_left, 3,
                            coalesce(nullif(p_firstdate, ''), p_date), v_left, 0);
                    v_left := 0;
                END IF;
            END LOOP;
        ELSIF p_operation = 'Surchange' THEN
            IF v_payment.AdvertNo IS NOT NULL OR v_payment.AdvertNo1 IS NOT NULL THEN
                RAISE EXCEPTION USING MESSAGE = 'loan.refused',
                    DETAIL = 'برای قسط انتخابی سند حسابداری صادر شده است؛ ابتدا سند حذف شود.';
            END IF;
            v_days := greatest(dbo.Fun_Main_ShamsiToMiladi(coalesce(v_payment.Pay_Date, p_date))
                               - dbo.Fun_Main_ShamsiToMiladi(v_payment.Usance_Date), 0);
            IF btrim(coalesce(v_treaty.SurchangeLatinFormul, '')) <> '' THEN
                v_value := dbo.Fun_Loan_FormulaValue(v_treaty.SurchangeLatinFormul, jsonb_build_object(
                    'ConfirmedAmount', v_request.ConfirmedAmount,
                    'SumDebrisAmount', coalesce((SELECT v.SumDebrisAmount FROM dbo.View_Loan_RequestLoan v
                                                  WHERE v.Company = v_actor.Company AND v.Id = p_request), 0),
                    'PayAmount', v_payment.Amount, 'PayProfitAmount', v_payment.ProfitAmount,
                    'Payment_MonthNumber', v_request.Payment_Number * dbo.Fun_Loan_IntervalMonths(v_treaty.PayMentIndex),
                    'DelayDays', v_days, 'ProfitRate', v_treaty.DelaySurchargeRate));
                IF v_value IS NULL THEN
                    RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'ساختار فرمول صحیح نمی باشد!';
                END IF;
                IF v_value < 0 THEN
                    RAISE EXCEPTION USING MESSAGE = 'loan.refused', DETAIL = 'مبلغ جریمه نامعتبر است.';
                END IF;
            ELSE
                v_value := round(coalesce(v_payment.InfoAmount, 0) * v_treaty.DelaySurchargeRate * v_days / 36500, 0);
            END IF;
            UPDATE Tbl_Loan_PaymentLoan p SET DelayDays = v_days, PayDelaySurchargeAmount = v_value
             WHERE p.Company = v_actor.Company AND p.Id = p_payment;
        ELSE -- ClearingAll
            UPDATE Tbl_Loan_PaymentLoan p
               SET Status_Index = 3, Pay_Date = p_date, PayAmount = p.Amount, PayProfitAmount = p.ProfitAmount
             WHERE p.Company = v_actor.Company AND p.Id_RequestLoan = p_request AND p.Status_Index IN (0, 1);
        END IF;
        UPDATE Tbl_Loan_RequestLoan r
           SET RequestStatus_Index = CASE WHEN EXISTS (SELECT 1 FROM Tbl_Loan_PaymentLoan p
                                                        WHERE p.Company = r.Company AND p.Id_RequestLoan = r.Id
                                                          AND p.Status_Index IN (0, 1)) THEN 3 ELSE 4 END,
               UpdateUserId = v_actor.UserID
         WHERE r.Company = v_actor.Company AND r.Id = p_request;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', false);
    PERFORM Main.SP_SwitchRule('Loan.RequestState', false);
    RETURN QUERY SELECT ''::text;
EXCEPTION WHEN raise_exception THEN
    -- A refusal: the operation's writes are undone with this block, the reason is returned.
    IF SQLERRM <> 'loan.refused' THEN
        RAISE;
    END IF;
    DECLARE
        v_detail text;
    BEGIN
        GET STACKED DIAGNOSTICS v_detail = PG_EXCEPTION_DETAIL;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', false);
        PERFORM Main.SP_SwitchRule('Loan.RequestState', false);
        RETURN QUERY SELECT v_detail;
    END;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_RequestLoan_CalculateAndSave(integer, integer, integer, text, varchar, numeric,
                                                                integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_RequestLoan_CalculateAndSave(integer, integer, integer, text, varchar, numeric,
                                                                   integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_RequestLoan_CalculateAndSave IS
    'One operation of a loan request (confirm, decline, pay out, settle, extend, undo) under its right for the session''s own user; the contract is in the file''s head. Called by the loan request window.';
