-- A statement row from its cells as the workbook gives them (texts by column letter, the layout of the
-- domain and kind: loans (p_domain 1) A request number, B personnel code, C national code, D loan kind code;
-- kind 0 E request date, F confirmation date, G first instalment date, H amount, I instalment count, J
-- instalment amount, K description; kinds 1 and 2 A the request's key, E the due date (kept as
-- ConfirmDate_Loan), F the instalment amount, G description. Insurance (2): A request number, B request
-- type, C personnel code, D insurance kind code, E amount, F start, G end, H to P the property, Q
-- description). p_row comes back with the cells' columns, the member and the national code (the member's
-- when the row has none), or p_error with why the row does not read; every cell is a value, never SQL.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_BankFileRow(p_company integer, p_domain integer, p_kind integer, c jsonb,
                                                    INOUT p_row Tbl_Loan_DetailFiles, OUT p_error text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_member record;
BEGIN
    c := dbo.Fun_Loan_SheetCells(c, 'Q');
    BEGIN
        IF p_domain = 1 THEN
            SELECT m.RecNoPersona, m.NationalCode INTO v_member
              FROM Tbl_Loan_DefinePersonnel m WHERE m.Id = dbo.Fun_Loan_MemberByCode(p_company, c ->> 'B');
            p_row.RequestNo := nullif(c ->> 'A', '');
            p_row.PersonelCode := c ->> 'B';
            p_row.NationalCode := nullif(c ->> 'C', '');
            p_row.Id_Loan := nullif(c ->> 'D', '');
            IF p_kind = 0 THEN
                p_row.RequestDate_Loan := nullif(c ->> 'E', '');
                p_row.ConfirmDate_Loan := nullif(c ->> 'F', '');
                p_row.PayStartDate_Loan := nullif(c ->> 'G', '');
                p_row.Amount_Loan := nullif(replace(c ->> 'H', ',', ''), '')::numeric;
                p_row.PaymentNumber_Loan := nullif(c ->> 'I', '')::integer;
                p_row.PaymentAmount_Loan := nullif(replace(c ->> 'J', ',', ''), '')::numeric;
                p_row.Des := nullif(c ->> 'K', '');
            ELSE
                p_row.ConfirmDate_Loan := nullif(c ->> 'E', '');
                p_row.PaymentAmount_Loan := nullif(replace(c ->> 'F', ',', ''), '')::numeric;
                p_row.Des := nullif(c ->> 'G', '');
            END IF;
            IF v_member IS NULL OR v_member.RecNoPersona IS NULL THEN
                p_error := 'کد پرسنلی در سیستم ثبت نشده است.';
            ELSIF p_kind = 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Loan_DefineLoan k WHERE k.Company = p_company
                                                 AND ltrim(k.Code, '0') = ltrim(coalesce(p_row.Id_Loan, ''), '0')) THEN
                p_error := 'کد تسهیلات در سیستم ثبت نشده است.';
            ELSIF coalesce(CASE WHEN p_kind = 0 THEN p_row.RequestDate_Loan ELSE p_row.ConfirmDate_Loan END, '')
                  !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
                p_error := 'تاریخ نامعتبر است.';
            ELSIF p_kind = 0 AND (coalesce(p_row.Amount_Loan, 0) <= 0 OR coalesce(p_row.PaymentNumber_Loan, 0) <= 0) THEN
                p_error := 'مبلغ یا تعداد اقساط تسهیلات نامعتبر است.';
            ELSIF p_kind > 0 AND coalesce(p_row.PaymentAmount_Loan, 0) <= 0 THEN
                p_error := 'مبلغ قسط نامعتبر است.';
            END IF;
        ELSE
            SELECT m.RecNoPersona, m.NationalCode INTO v_member
              FROM Tbl_Loan_DefinePersonnel m WHERE m.Id = dbo.Fun_Loan_MemberByCode(p_company, c ->> 'C');
            p_row.RequestNo := nullif(c ->> 'A', '');
            p_row.RequestType_Index := nullif(c ->> 'B', '')::smallint;
            p_row.PersonelCode := c ->> 'C';
            p_row.Id_Insurance := nullif(c ->> 'D', '');
            p_row.Amount_Insurance := nullif(replace(c ->> 'E', ',', ''), '')::numeric;
            p_row.StartDate_Insurance := nullif(c ->> 'F', '');
            p_row.EndDate_Insurance := nullif(c ->> 'G', '');
            p_row.FireHomeIns_Index := nullif(c ->> 'H', '')::smallint;
            p_row.HomeKindIndex := nullif(c ->> 'I', '')::smallint;
            p_row.HomePrice := nullif(replace(c ->> 'J', ',', ''), '')::numeric;
            p_row.Area := nullif(c ->> 'K', '')::numeric;
            p_row.Age := nullif(c ->> 'L', '')::integer;
            p_row.UnitCount := nullif(c ->> 'M', '')::integer;
            p_row.HomeAddress := nullif(c ->> 'N', '');
            p_row.PostalCode := nullif(c ->> 'O', '');
            p_row.IsInMortgages := coalesce(c ->> 'P', '') IN ('1', 'بله', 'true');
            p_row.Des := nullif(c ->> 'Q', '');
            IF v_member IS NULL OR v_member.RecNoPersona IS NULL THEN
                p_error := 'کد پرسنلی در سیستم ثبت نشده است.';
            ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Loan_DefineInsurance k WHERE k.Company = p_company
                                 AND k.Code = p_row.Id_Insurance) THEN
                p_error := 'کد بیمه در سیستم ثبت نشده است.';
            ELSIF coalesce(p_row.RequestType_Index, -1) NOT BETWEEN 0 AND 2 THEN
                p_error := 'نوع درخواست نامعتبر است.';
            ELSIF coalesce(p_row.StartDate_Insurance, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
                  OR (p_row.EndDate_Insurance IS NOT NULL AND p_row.EndDate_Insurance !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$') THEN
                p_error := 'تاریخ نامعتبر است.';
            END IF;
        END IF;
    EXCEPTION WHEN check_violation OR string_data_right_truncation OR invalid_text_representation
                   OR numeric_value_out_of_range OR datatype_mismatch THEN
        p_error := 'مقدار نامعتبر: ' || SQLERRM;
    END;
    IF p_error IS NULL THEN
        p_row.RecNoPersona := v_member.RecNoPersona;
        p_row.NationalCode := coalesce(p_row.NationalCode, v_member.NationalCode);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_BankFileRow(integer, integer, integer, jsonb, Tbl_Loan_DetailFiles) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_BankFileRow IS
    'A bank statement row from its workbook cells, or why they do not read. Called by dbo.SP_Loan_InsertBankFile and dbo.SP_Loan_SaveDetailFiles.';
