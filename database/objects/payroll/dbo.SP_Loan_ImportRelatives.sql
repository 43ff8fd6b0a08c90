-- Relatives of loan-fund members from the rows of a workbook (p_rows: objects with Row, the sheet row, and
-- the columns A to N as texts): A the member's personnel code (as a number), B the relation 0-7, C the
-- relative's own person (a detail code, optional), D and E the names, F the birth date, G the national code,
-- H and I the certificate's number and serial, J the job, K the education 0-6, L to N telephone, mobile and
-- address. A row that fails a check (a second father included), or that the table refuses, is left out and
-- returned with its sheet row and the reason; the others stay. Right 14002.
CREATE OR REPLACE FUNCTION dbo.SP_Loan_ImportRelatives(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    r jsonb;
    c jsonb;
    v_member integer;
    v_persona integer;
    q constant text := '"';
BEGIN
    PERFORM Clr.SP_RequireRight(14002);
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        c := dbo.Fun_Loan_SheetCells(r, 'N');
        v_member := dbo.Fun_Loan_MemberByCode(v_actor.Company, c ->> 'A');
        SELECT p.RecNo INTO v_persona FROM Tbl_Acc_DefinePersona p
         WHERE p.Company = v_actor.Company AND c ->> 'C' <> '' AND p.CodePersona = c ->> 'C';
        ErrorText := CASE
            WHEN v_member IS NULL THEN ' کد پرسنلی' || q || (c ->> 'A') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'B' !~ '^[0-7]$' THEN ' کد نسبت ' || q || (c ->> 'B') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'C' <> '' AND v_persona IS NULL THEN ' کد تفصیلی ' || q || (c ->> 'C') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'K' !~ '^[0-6]?$' THEN ' کد تحصیلات ' || q || (c ->> 'K') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'D' = '' THEN ' نام وارد نشده'
            WHEN c ->> 'E' = '' THEN ' نام خانوادگی وارد نشده'
            WHEN c ->> 'G' = '' THEN ' کد ملی وارد نشده'
            WHEN c ->> 'B' = '0' AND EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelRelatives f WHERE f.Company = v_actor.Company
                                                AND f.Id_Personnel = v_member AND f.Index_Relation = 0)
                THEN ' برای پرسنل مورد نظر پدر معرفی شده است.' END;
        IF ErrorText IS NULL THEN
            BEGIN
                INSERT INTO Tbl_Loan_PersonnelRelatives (Company, Id_Personnel, RecNoPersona, Index_Relation, Name,
                    Family, BirthDate, NationalCode, Certificate, CertificateSerial, Job, Index_EducationLevel, Tell,
                    Mobile, Address)
                VALUES (v_actor.Company, v_member, v_persona, (c ->> 'B')::smallint, c ->> 'D', c ->> 'E',
                        nullif(c ->> 'F', ''), c ->> 'G', nullif(c ->> 'H', ''), nullif(c ->> 'I', ''),
                        nullif(c ->> 'J', ''), nullif(c ->> 'K', '')::smallint, nullif(c ->> 'L', ''),
                        nullif(c ->> 'M', ''), nullif(c ->> 'N', ''));
            EXCEPTION WHEN check_violation OR unique_violation OR string_data_right_truncation
                           OR invalid_text_representation THEN
                -- A row the table refuses (a birth date out of form among them) is reported, never stored.
                ErrorText := ' ' || SQLERRM;
            END;
        END IF;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_ImportRelatives(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_ImportRelatives(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_ImportRelatives IS
    'Imports loan-fund members'' relatives from a workbook''s rows, returning the refused ones with their reasons. Called by the relatives window''s import.';
