-- One workbook row of members' relatives (c: the cells A to N as trimmed texts): A the member's personnel
-- code (as a number), B the relation 0-7, C the relative's own person (a detail code, optional), D and E
-- the names, F the birth date, G the national code, H and I the certificate's number and serial, J the
-- job, K the education 0-6, L to N telephone, mobile and address. Stored when it passes (null), else the
-- reason; a second father is the table's own refusal (dbo.Trg_Loan_Relatives_Rules). Run only by
-- dbo.SP_Loan_ImportRows.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_ImportRelativeRow(p_company integer, c jsonb)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_member integer := dbo.Fun_Loan_MemberByCode(p_company, c ->> 'A');
    v_persona integer;
    v_error text;
    q constant text := '"';
BEGIN
    SELECT p.RecNo INTO v_persona FROM Tbl_Acc_DefinePersona p
     WHERE p.Company = p_company AND c ->> 'C' <> '' AND p.CodePersona = c ->> 'C';
    v_error := CASE
        WHEN v_member IS NULL THEN ' کد پرسنلی' || q || (c ->> 'A') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'B' !~ '^[0-7]$' THEN ' کد نسبت ' || q || (c ->> 'B') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'C' <> '' AND v_persona IS NULL THEN ' کد تفصیلی ' || q || (c ->> 'C') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'K' !~ '^[0-6]?$' THEN ' کد تحصیلات ' || q || (c ->> 'K') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'D' = '' THEN ' نام وارد نشده'
        WHEN c ->> 'E' = '' THEN ' نام خانوادگی وارد نشده'
        WHEN c ->> 'G' = '' THEN ' کد ملی وارد نشده' END;
    IF v_error IS NOT NULL THEN
        RETURN v_error;
    END IF;
    INSERT INTO Tbl_Loan_PersonnelRelatives (Company, Id_Personnel, RecNoPersona, Index_Relation, Name, Family,
        BirthDate, NationalCode, Certificate, CertificateSerial, Job, Index_EducationLevel, Tell, Mobile, Address)
    VALUES (p_company, v_member, v_persona, (c ->> 'B')::smallint, c ->> 'D', c ->> 'E', nullif(c ->> 'F', ''),
            c ->> 'G', nullif(c ->> 'H', ''), nullif(c ->> 'I', ''), nullif(c ->> 'J', ''),
            nullif(c ->> 'K', '')::smallint, nullif(c ->> 'L', ''), nullif(c ->> 'M', ''), nullif(c ->> 'N', ''));
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_ImportRelativeRow(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_ImportRelativeRow IS
    'Checks and stores one workbook row of loan-fund members'' relatives. Called by dbo.SP_Loan_ImportRows.';
