-- Confirms (p_operation 1, right 14073) or cancels (2, right 14074) a saved bank statement's rows, in the
-- caller's transaction, for the session's user and company, each row on its own: a row that cannot be done
-- is returned with its reason and left as it was, the others keep their new state. The steps go through the
-- requests' own operations, so they need those rights too.
--   Loans kind 0: a loan request of the row's member, kind (its first contract), number, date and amount,
--     confirmed on the confirmation date and paid out in the row's instalment count from its first
--     instalment date, its interest the contract's as the pay-out works it out (the row's instalment
--     amount is for the comparison with the bank, never stored); cancelling deletes the request.
--     Kinds 1 and 2: the instalment of the request (the row's number is its key) due on the row's date,
--     else its earliest open one, settled on that date; cancelling unsettles it.
--   Insurance kind 0: the member's request of the row's kind and number when the fund holds one (the row
--     then only names it; cancelling leaves it); else, only with p_new 1, an insurance request of the row's
--     member and kind (its latest contract in force at the start) entered from the statement, which
--     cancelling deletes. Without p_new such a row is returned marked «خطا2», so that the caller can ask
--     whether the new requests are to be made and run again with p_new 1. Kinds 1 and 2: the request's
--     premium instalment due on the start date, else its earliest open one, settled; cancelling unsettles it.
-- Rows are taken in their order (only the chosen ones, p_rows their keys, when given); a confirmed row is
-- not confirmed again, nor an unconfirmed one cancelled.
DROP FUNCTION IF EXISTS dbo.SP_Loan_ConfirmBankFile(integer, integer, integer);
DROP FUNCTION IF EXISTS dbo.SP_Loan_ConfirmBankFile(integer, integer, integer, integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Loan_ConfirmBankFile(p_company integer, p_head integer, p_operation integer,
                                                       p_rows integer[] DEFAULT NULL, p_new integer DEFAULT 0)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_head Tbl_Loan_HeadFiles%ROWTYPE;
    d Tbl_Loan_DetailFiles%ROWTYPE;
    v_loan record;
    v_treaty record;
    v_id integer;
    v_error text;
BEGIN
    IF p_operation NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع عملیات مشخص نشده!' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE p_operation WHEN 1 THEN 14073 ELSE 14074 END);
    SELECT * INTO v_head FROM Tbl_Loan_HeadFiles h WHERE h.Company = v_actor.Company AND h.Id = p_head FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'صورتحساب یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    FOR d IN SELECT * FROM Tbl_Loan_DetailFiles x WHERE x.Company = v_actor.Company AND x.Id_Head = p_head
                AND (p_operation = 1) = (coalesce(x.Id_Payment, 0) = 0) AND (p_rows IS NULL OR x.Id = ANY (p_rows))
              ORDER BY x.Row, x.Id FOR UPDATE LOOP
        SheetRow := d.Row;
        v_id := NULL;
        v_error := NULL;
        BEGIN
            IF v_head.IndexType = 1 AND v_head.IndexState = 0 AND p_operation = 1 THEN
                SELECT k.Id, k.Id_GroupLoan INTO v_loan FROM Tbl_Loan_DefineLoan k
                 WHERE k.Company = v_actor.Company AND ltrim(k.Code, '0') = ltrim(coalesce(d.Id_Loan, ''), '0');
                SELECT t.Id INTO v_treaty FROM Tbl_Loan_DefineLoanTreaty t
                 WHERE t.Company = v_actor.Company AND t.Id_Loan = v_loan.Id ORDER BY t.Id LIMIT 1;
                IF v_treaty.Id IS NULL THEN
                    RAISE EXCEPTION 'برای این نوع تسهیلات قراردادی ثبت نشده است.' USING ERRCODE = 'check_violation';
                END IF;
                PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', true);
                INSERT INTO Tbl_Loan_RequestLoan (Company, RequestNo, RecNoPersona, Id_GroupLoan, Id_Loan, Id_TreatyLoan,
                                                  RequestDate, RequestAmount, Des)
                VALUES (v_actor.Company,
                        CASE WHEN d.RequestNo ~ '^[0-9]{1,9}$' AND d.RequestNo::integer > 0 THEN d.RequestNo::integer
                             ELSE (SELECT coalesce(max(r.RequestNo), 0) + 1 FROM Tbl_Loan_RequestLoan r
                                    WHERE r.Company = v_actor.Company) END,
                        d.RecNoPersona, v_loan.Id_GroupLoan, v_loan.Id, v_treaty.Id, d.RequestDate_Loan, d.Amount_Loan, d.Des)
                RETURNING Id INTO v_id;
                PERFORM Main.SP_SwitchRule('Loan.RequestState', true);
                UPDATE Tbl_Loan_RequestLoan r SET RequestInsertMethod_Index = 1
                 WHERE r.Company = v_actor.Company AND r.Id = v_id;
                PERFORM Main.SP_SwitchRule('Loan.RequestState', false);
                PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', false);
                SELECT e.Error INTO v_error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(
                    v_actor.Company, v_id, 0, 'Confirm', coalesce(d.ConfirmDate_Loan, d.RequestDate_Loan), d.Amount_Loan,
                    0, '') e;
                IF coalesce(v_error, '') = '' THEN
                    SELECT e.Error INTO v_error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(
                        v_actor.Company, v_id, 0, 'CalculatePayments', coalesce(d.ConfirmDate_Loan, d.RequestDate_Loan),
                        0, d.PaymentNumber_Loan, coalesce(d.PayStartDate_Loan, d.ConfirmDate_Loan, d.RequestDate_Loan)) e;
                END IF;
            ELSIF v_head.IndexType = 1 AND v_head.IndexState = 0 THEN
                PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', true);
                DELETE FROM Tbl_Loan_RequestLoan r WHERE r.Company = v_actor.Company AND r.Id = d.Id_Payment;
                PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestloan', false);
            ELSIF v_head.IndexType = 1 AND p_operation = 1 THEN
                SELECT p.Id INTO v_id FROM Tbl_Loan_PaymentLoan p
                  JOIN Tbl_Loan_RequestLoan r ON r.Company = p.Company AND r.Id = p.Id_RequestLoan
                 WHERE p.Company = v_actor.Company AND r.Id::text = d.RequestNo AND r.RecNoPersona = d.RecNoPersona
                   AND p.Status_Index IN (0, 1)
                 ORDER BY p.Usance_Date = d.ConfirmDate_Loan DESC, p.Usance_Date, p.Id LIMIT 1;
                IF v_id IS NULL THEN
                        RAISE EXCEPTION 'قسط تسویه نشده ای برای این درخواست یافت نشد.' USING ERRCODE = 'no_data_found';
                END IF;
                SELECT e.Error INTO v_error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(
                    v_actor.Company, d.RequestNo::integer, v_id, 'Clearing', d.ConfirmDate_Loan, 0, 0, '') e;
            ELSIF v_head.IndexType = 1 THEN
                SELECT e.Error INTO v_error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(
                    v_actor.Company, d.RequestNo::integer, d.Id_Payment, 'DelClearing', d.ConfirmDate_Loan, 0, 0, '') e;
            ELSIF v_head.IndexState = 0 AND p_operation = 1 THEN
                SELECT t.Id, t.Id_Insurance INTO v_treaty FROM Tbl_Loan_InsuranceTreaty t
                  JOIN Tbl_Loan_DefineInsurance k ON k.Company = t.Company AND k.Id = t.Id_Insurance
                 WHERE t.Company = v_actor.Company AND k.Code = d.Id_Insurance
                 ORDER BY coalesce(t.ExecuteDate, '') <= d.StartDate_Insurance DESC, t.IsActive DESC, t.ExecuteDate DESC, t.Id DESC
                 LIMIT 1;
                IF v_treaty.Id IS NULL THEN
                    RAISE EXCEPTION 'برای این نوع بیمه قراردادی ثبت نشده است.' USING ERRCODE = 'check_violation';
                END IF;
                SELECT r.Id INTO v_id FROM Tbl_Loan_RequestInsurance r
                  JOIN Tbl_Loan_DefineInsurance k ON k.Company = r.Company AND k.Id = r.Id_Insurance
                 WHERE r.Company = v_actor.Company AND r.RecNoPersona = d.RecNoPersona AND k.Code = d.Id_Insurance
                   AND r.RequestNo = d.RequestNo
                 ORDER BY r.Id LIMIT 1;
                IF v_id IS NULL AND p_new IS DISTINCT FROM 1 THEN
                    RAISE EXCEPTION 'خطا2: درخواستی با این شماره برای پرسنل ثبت نشده است.'
                        USING ERRCODE = 'check_violation';
                END IF;
                IF v_id IS NULL THEN
                    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestinsurance', true);
                    PERFORM Main.SP_SwitchRule('Loan.InsuranceImport', true);
                    INSERT INTO Tbl_Loan_RequestInsurance (Company, RequestNo, RecNoPersona, Id_Insurance, Id_InsuranceTreaty,
                        RequestType_Index, RequestInsertMethod_Index, RequestDate, StartDate, EndDate, Des, FireHomeIns_Index,
                        HomeKindIndex, Area, Age, HomeAddress, PostalCode, UnitCount, IsInMortgages, HomePrice, Id_DetailFiles)
                    VALUES (v_actor.Company, CASE WHEN d.RequestNo ~ '^[0-9]{1,20}$' THEN d.RequestNo END, d.RecNoPersona,
                            v_treaty.Id_Insurance, v_treaty.Id, d.RequestType_Index, 1, v_head.DocumentDate, d.StartDate_Insurance,
                            coalesce(d.EndDate_Insurance, d.StartDate_Insurance), d.Des, d.FireHomeIns_Index, d.HomeKindIndex,
                            d.Area, d.Age, d.HomeAddress, d.PostalCode, d.UnitCount, coalesce(d.IsInMortgages, false),
                            d.HomePrice, d.Id)
                    RETURNING Id INTO v_id;
                    PERFORM Main.SP_SwitchRule('Loan.InsuranceImport', false);
                    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestinsurance', false);
                END IF;
            ELSIF v_head.IndexState = 0 THEN
                -- Only a request the row made goes with it.
                PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestinsurance', true);
                DELETE FROM Tbl_Loan_RequestInsurance r WHERE r.Company = v_actor.Company AND r.Id = d.Id_Payment
                   AND r.Id_DetailFiles = d.Id;
                PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_requestinsurance', false);
            ELSIF p_operation = 1 THEN
                SELECT p.Id INTO v_id FROM Tbl_Loan_PaymentInsurance p
                  JOIN Tbl_Loan_RequestInsurance r ON r.Company = p.Company AND r.Id = p.Id_RequestInsurance
                 WHERE p.Company = v_actor.Company AND r.Id::text = d.RequestNo AND r.RecNoPersona = d.RecNoPersona
                   AND p.Status_Index IN (0, 1)
                 ORDER BY p.Usance_Date = d.StartDate_Insurance DESC, p.Usance_Date, p.Id LIMIT 1;
                IF v_id IS NULL THEN
                        RAISE EXCEPTION 'قسط تسویه نشده ای برای این درخواست یافت نشد.' USING ERRCODE = 'no_data_found';
                END IF;
                SELECT e.Error INTO v_error FROM dbo.SP_Loan_RequestInsurance_CalculateAndSave(
                    v_actor.Company, d.RequestNo::integer, v_id, 'Clearing', d.StartDate_Insurance) e;
            ELSE
                SELECT e.Error INTO v_error FROM dbo.SP_Loan_RequestInsurance_CalculateAndSave(
                    v_actor.Company, d.RequestNo::integer, d.Id_Payment, 'DelClearing', d.StartDate_Insurance) e;
            END IF;
            IF coalesce(v_error, '') <> '' THEN
                RAISE EXCEPTION '%', v_error USING ERRCODE = 'check_violation';
            END IF;
            PERFORM Main.SP_SwitchRule('Loan.BankFileState', true);
            UPDATE Tbl_Loan_DetailFiles x SET Id_Payment = CASE WHEN p_operation = 1 THEN v_id END
             WHERE x.Company = v_actor.Company AND x.Id = d.Id;
            PERFORM Main.SP_SwitchRule('Loan.BankFileState', false);
        EXCEPTION WHEN check_violation OR unique_violation OR foreign_key_violation OR not_null_violation
                       OR restrict_violation OR no_data_found OR invalid_text_representation OR raise_exception
                       OR numeric_value_out_of_range OR string_data_right_truncation THEN
            -- The row's own writes are undone with this block; the others stand.
            ErrorText := SQLERRM;
            RETURN NEXT;
        END;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_ConfirmBankFile(integer, integer, integer, integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_ConfirmBankFile(integer, integer, integer, integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_ConfirmBankFile IS
    'Confirms or cancels a bank statement''s rows (making or settling loan and insurance requests), each under its right. Called by the statement windows.';
