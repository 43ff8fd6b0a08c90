-- New loan-fund members from the rows of a workbook (p_rows: objects with Row, the sheet row, and the
-- columns A to N as texts), checked in the import's order; a row that fails, its insert included, is left
-- out and returned with its sheet row and the reason, the others stay. Places and countries match a
-- geography row of the company by name (also with ی and ک as ي and ك) or by code. Right 14001.
CREATE OR REPLACE FUNCTION dbo.SP_Loan_ImportPersonnel(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    r jsonb;
    c jsonb;
    v_rn integer;
    v_birth integer;
    v_issue integer;
    v_country integer;
    q constant text := '"';
BEGIN
    PERFORM Clr.SP_RequireRight(14001);
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        ErrorText := NULL;
        c := dbo.Fun_Loan_SheetCells(r, 'N');
        v_birth := (SELECT g.Parent FROM dbo.Fun_Loan_Place(v_actor.Company, c ->> 'C') g);
        v_issue := (SELECT g.Parent FROM dbo.Fun_Loan_Place(v_actor.Company, c ->> 'D') g);
        v_country := (SELECT g.Parent FROM dbo.Fun_Loan_Place(v_actor.Company, c ->> 'M', true) g);
        SELECT p.RecNo INTO v_rn FROM Tbl_Acc_DefinePersona p
         WHERE p.Company = v_actor.Company AND p.CodePersona = c ->> 'B';
        ErrorText := CASE
            WHEN c ->> 'A' = '' THEN ' کد پرسنلی وارد نشده است '
            WHEN c ->> 'A' !~ '^[0-9]{1,20}$' THEN ' کد پرسنلی ' || q || ' ' || (c ->> 'A') || ' ' || q || 'نامعتبر می باشد '
            WHEN dbo.Fun_Loan_MemberByCode(v_actor.Company, c ->> 'A') IS NOT NULL
                THEN ' کد پرسنلی ' || q || ' ' || (c ->> 'A') || ' ' || q || ' قبلا در سیستم وارد شده '
            WHEN c ->> 'B' = '' THEN 'کد تفضیلی وارد نشده'
            WHEN v_rn IS NULL THEN ' کد تفضیلی ' || q || ' ' || (c ->> 'B') || ' ' || q || 'نامعتبر می باشد '
            WHEN EXISTS (SELECT 1 FROM Tbl_Loan_DefinePersonnel m WHERE m.Company = v_actor.Company AND m.RecNoPersona = v_rn)
                THEN ' کد تفضیلی ' || q || ' ' || (c ->> 'B') || ' ' || q || ' قبلا در سیستم وارد شده '
            WHEN c ->> 'C' = '' THEN 'محل تولد وارد نشده'
            WHEN v_birth IS NULL THEN ' محل تولد ' || q || ' ' || (c ->> 'C') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'D' <> '' AND v_issue IS NULL THEN ' محل صدور ' || q || (c ->> 'D') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'I' = '' THEN 'کد ملی وارد نشده'
            WHEN EXISTS (SELECT 1 FROM Tbl_Loan_DefinePersonnel m WHERE m.Company = v_actor.Company
                            AND m.NationalCode = c ->> 'I')
                THEN ' کد ملی ' || q || ' ' || (c ->> 'I') || ' ' || q || ' قبلا در سیستم وارد شده '
            WHEN NOT dbo.Fun_Loan_SolarDate(c ->> 'J') THEN 'تاریخ تولد بدرستی وارد نشده!'
            WHEN c ->> 'M' = '' THEN 'کد کشور وارد نشده'
            WHEN v_country IS NULL THEN ' کد کشور ' || q || ' ' || (c ->> 'M') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'E' !~ '^[01]?$' OR c ->> 'F' !~ '^[01]?$' OR c ->> 'L' !~ '^[01]?$' OR c ->> 'K' !~ '^[0-5]?$'
                THEN ' کدهای جنسیت، تاهل، نظام وظیفه یا ملیت نامعتبر می باشد ' END;
        IF ErrorText IS NULL THEN
            BEGIN
                INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, BirthPlaceCode,
                    EmissionPlaceCode, IndexSex, IndexSingle, Certificate, CertificateSerial, NationalCode, BirthDate,
                    IndexDutyState, Iranian, RefCountery, MachineCode)
                VALUES (v_actor.Company, c ->> 'A', v_rn, v_birth, coalesce(v_issue, v_birth),
                        coalesce(nullif(c ->> 'E', '')::smallint, 1), coalesce(nullif(c ->> 'F', '')::smallint, 0),
                        nullif(c ->> 'G', ''), nullif(c ->> 'H', ''), c ->> 'I', c ->> 'J',
                        coalesce(nullif(c ->> 'K', '')::smallint, 0), coalesce(nullif(c ->> 'L', '')::smallint, 0),
                        v_country, nullif(c ->> 'N', ''));
            EXCEPTION WHEN check_violation OR unique_violation OR string_data_right_truncation
                           OR invalid_text_representation OR foreign_key_violation THEN
                -- A row the table refuses is reported as refused, never counted as stored.
                ErrorText := ' ' || SQLERRM;
            END;
        END IF;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_ImportPersonnel(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_ImportPersonnel(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_ImportPersonnel IS
    'Imports loan-fund members from a workbook''s rows, returning the refused ones with their reasons. Called by the member window''s import.';
