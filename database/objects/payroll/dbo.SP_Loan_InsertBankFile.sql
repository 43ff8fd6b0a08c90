-- Loads a bank statement workbook's rows as the session user's unattached statement rows, in the caller's
-- transaction (p_company the session's; right 14070 or 14071). p_rows are objects with Row, the sheet row,
-- and the cells A to Q as texts, every one a value, never SQL. The user's earlier unattached rows go first,
-- so loading twice leaves the second workbook's. Loans (p_domain 1): A request number, B personnel code, C
-- national code, D loan kind code; kind 0 E request date, F confirmation date, G first instalment date, H
-- amount, I instalment count, J instalment amount, K description; kinds 1 and 2 A the request's key, E the
-- due date (kept as ConfirmDate_Loan), F the
-- instalment amount, G description. Insurance (2): A request number, B request type, C personnel code, D
-- insurance kind code, E amount, F start, G end, H to P the property, Q description. A row whose member, kind,
-- dates or numbers do not read is returned with its reason and not stored.
CREATE OR REPLACE FUNCTION dbo.SP_Loan_InsertBankFile(p_company integer, p_domain integer, p_kind integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    r jsonb;
    c jsonb;
    v_member record;
    v_row Tbl_Loan_DetailFiles%ROWTYPE;
BEGIN
    IF p_domain NOT IN (1, 2) OR p_kind NOT BETWEEN 0 AND 2 THEN
        RAISE EXCEPTION 'نوع صورتحساب نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT (Main.Fun_HasRight(14070) OR Main.Fun_HasRight(14071)) THEN
        PERFORM Clr.SP_RequireRight(14070);
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_detailfiles', true);
    DELETE FROM Tbl_Loan_DetailFiles d
     WHERE d.Company = v_actor.Company AND d.TempUserId = v_actor.UserID AND d.Id_Head IS NULL;
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        c := dbo.Fun_Loan_SheetCells(r, 'Q');
        ErrorText := NULL;
        v_row := NULL;
        v_row.Company := v_actor.Company;
        v_row.TempUserId := v_actor.UserID;
        v_row.Row := SheetRow;
        BEGIN
            IF p_domain = 1 THEN
                SELECT m.RecNoPersona, m.NationalCode INTO v_member
                  FROM Tbl_Loan_DefinePersonnel m WHERE m.Id = dbo.Fun_Loan_MemberByCode(v_actor.Company, c ->> 'B');
                v_row.RequestNo := nullif(c ->> 'A', '');
                v_row.PersonelCode := c ->> 'B';
                v_row.NationalCode := nullif(c ->> 'C', '');
                v_row.Id_Loan := nullif(c ->> 'D', '');
                IF p_kind = 0 THEN
                    v_row.RequestDate_Loan := nullif(c ->> 'E', '');
                    v_row.ConfirmDate_Loan := nullif(c ->> 'F', '');
                    v_row.PayStartDate_Loan := nullif(c ->> 'G', '');
                    v_row.Amount_Loan := nullif(replace(c ->> 'H', ',', ''), '')::numeric;
                    v_row.PaymentNumber_Loan := nullif(c ->> 'I', '')::integer;
                    v_row.PaymentAmount_Loan := nullif(replace(c ->> 'J', ',', ''), '')::numeric;
                    v_row.Des := nullif(c ->> 'K', '');
                ELSE
                    v_row.ConfirmDate_Loan := nullif(c ->> 'E', '');
                    v_row.PaymentAmount_Loan := nullif(replace(c ->> 'F', ',', ''), '')::numeric;
                    v_row.Des := nullif(c ->> 'G', '');
                END IF;
                IF v_member IS NULL OR v_member.RecNoPersona IS NULL THEN
                    ErrorText := 'کد پرسنلی در سیستم ثبت نشده است.';
                ELSIF p_kind = 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Loan_DefineLoan k WHERE k.Company = v_actor.Company
                                                     AND ltrim(k.Code, '0') = ltrim(coalesce(v_row.Id_Loan, ''), '0')) THEN
                    ErrorText := 'کد تسهیلات در سیستم ثبت نشده است.';
                ELSIF coalesce(CASE WHEN p_kind = 0 THEN v_row.RequestDate_Loan ELSE v_row.ConfirmDate_Loan END, '')
                      !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
                    ErrorText := 'تاریخ نامعتبر است.';
                ELSIF p_kind = 0 AND (coalesce(v_row.Amount_Loan, 0) <= 0 OR coalesce(v_row.PaymentNumber_Loan, 0) <= 0) THEN
                    ErrorText := 'مبلغ یا تعداد اقساط تسهیلات نامعتبر است.';
                ELSIF p_kind > 0 AND coalesce(v_row.PaymentAmount_Loan, 0) <= 0 THEN
                    ErrorText := 'مبلغ قسط نامعتبر است.';
                END IF;
            ELSE
                SELECT m.RecNoPersona, m.NationalCode INTO v_member
                  FROM Tbl_Loan_DefinePersonnel m WHERE m.Id = dbo.Fun_Loan_MemberByCode(v_actor.Company, c ->> 'C');
                v_row.RequestNo := nullif(c ->> 'A', '');
                v_row.RequestType_Index := nullif(c ->> 'B', '')::smallint;
                v_row.PersonelCode := c ->> 'C';
                v_row.Id_Insurance := nullif(c ->> 'D', '');
                v_row.Amount_Insurance := nullif(replace(c ->> 'E', ',', ''), '')::numeric;
                v_row.StartDate_Insurance := nullif(c ->> 'F', '');
                v_row.EndDate_Insurance := nullif(c ->> 'G', '');
                v_row.FireHomeIns_Index := nullif(c ->> 'H', '')::smallint;
                v_row.HomeKindIndex := nullif(c ->> 'I', '')::smallint;
                v_row.HomePrice := nullif(replace(c ->> 'J', ',', ''), '')::numeric;
                v_row.Area := nullif(c ->> 'K', '')::numeric;
                v_row.Age := nullif(c ->> 'L', '')::integer;
                v_row.UnitCount := nullif(c ->> 'M', '')::integer;
                v_row.HomeAddress := nullif(c ->> 'N', '');
                v_row.PostalCode := nullif(c ->> 'O', '');
                v_row.IsInMortgages := coalesce(c ->> 'P', '') IN ('1', 'بله', 'true');
                v_row.Des := nullif(c ->> 'Q', '');
                IF v_member IS NULL OR v_member.RecNoPersona IS NULL THEN
                    ErrorText := 'کد پرسنلی در سیستم ثبت نشده است.';
                ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Loan_DefineInsurance k WHERE k.Company = v_actor.Company
                                     AND k.Code = v_row.Id_Insurance) THEN
                    ErrorText := 'کد بیمه در سیستم ثبت نشده است.';
                ELSIF coalesce(v_row.RequestType_Index, -1) NOT BETWEEN 0 AND 2 THEN
                    ErrorText := 'نوع درخواست نامعتبر است.';
                ELSIF coalesce(v_row.StartDate_Insurance, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
                      OR (v_row.EndDate_Insurance IS NOT NULL AND v_row.EndDate_Insurance !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$') THEN
                    ErrorText := 'تاریخ نامعتبر است.';
                END IF;
            END IF;
            IF ErrorText IS NULL THEN
                v_row.RecNoPersona := v_member.RecNoPersona;
                v_row.NationalCode := coalesce(v_row.NationalCode, v_member.NationalCode);
                v_row.Id := nextval(pg_get_serial_sequence('dbo.tbl_loan_detailfiles', 'id'));
                INSERT INTO Tbl_Loan_DetailFiles SELECT (v_row).*;
            END IF;
        EXCEPTION WHEN check_violation OR string_data_right_truncation OR invalid_text_representation
                       OR numeric_value_out_of_range OR datatype_mismatch THEN
            ErrorText := 'مقدار نامعتبر: ' || SQLERRM;
        END;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
        END IF;
    END LOOP;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_detailfiles', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_InsertBankFile(integer, integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_InsertBankFile(integer, integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_InsertBankFile IS
    'Loads a bank statement workbook''s rows (bound cells) as the user''s unattached rows, returning the refused ones. Called by the statement windows.';
