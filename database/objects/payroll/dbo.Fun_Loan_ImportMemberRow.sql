-- One workbook row of new loan-fund members (c: the cells A to N as trimmed texts), checked in the
-- import's order and stored when it passes; the reason when it does not (null when stored). Places and
-- countries match a geography row of the company by name (also with ی and ک as ي and ك) or by code. Run
-- only by dbo.SP_Loan_ImportRows, which holds the right and reports what the table refuses.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_ImportMemberRow(p_company integer, c jsonb)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rn integer;
    v_birth integer := (SELECT g.Parent FROM dbo.Fun_Loan_Place(p_company, c ->> 'C') g);
    v_issue integer := (SELECT g.Parent FROM dbo.Fun_Loan_Place(p_company, c ->> 'D') g);
    v_country integer := (SELECT g.Parent FROM dbo.Fun_Loan_Place(p_company, c ->> 'M', true) g);
    v_error text;
    q constant text := '"';
BEGIN
    SELECT p.RecNo INTO v_rn FROM Tbl_Acc_DefinePersona p WHERE p.Company = p_company AND p.CodePersona = c ->> 'B';
    v_error := CASE
        WHEN c ->> 'A' = '' THEN ' کد پرسنلی وارد نشده است '
        WHEN c ->> 'A' !~ '^[0-9]{1,20}$' THEN ' کد پرسنلی ' || q || ' ' || (c ->> 'A') || ' ' || q || 'نامعتبر می باشد '
        WHEN dbo.Fun_Loan_MemberByCode(p_company, c ->> 'A') IS NOT NULL
            THEN ' کد پرسنلی ' || q || ' ' || (c ->> 'A') || ' ' || q || ' قبلا در سیستم وارد شده '
        WHEN c ->> 'B' = '' THEN 'کد تفضیلی وارد نشده'
        WHEN v_rn IS NULL THEN ' کد تفضیلی ' || q || ' ' || (c ->> 'B') || ' ' || q || 'نامعتبر می باشد '
        WHEN EXISTS (SELECT 1 FROM Tbl_Loan_DefinePersonnel m WHERE m.Company = p_company AND m.RecNoPersona = v_rn)
            THEN ' کد تفضیلی ' || q || ' ' || (c ->> 'B') || ' ' || q || ' قبلا در سیستم وارد شده '
        WHEN c ->> 'C' = '' THEN 'محل تولد وارد نشده'
        WHEN v_birth IS NULL THEN ' محل تولد ' || q || ' ' || (c ->> 'C') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'D' <> '' AND v_issue IS NULL THEN ' محل صدور ' || q || (c ->> 'D') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'I' = '' THEN 'کد ملی وارد نشده'
        WHEN EXISTS (SELECT 1 FROM Tbl_Loan_DefinePersonnel m WHERE m.Company = p_company AND m.NationalCode = c ->> 'I')
            THEN ' کد ملی ' || q || ' ' || (c ->> 'I') || ' ' || q || ' قبلا در سیستم وارد شده '
        WHEN NOT dbo.Fun_Loan_SolarDate(c ->> 'J') THEN 'تاریخ تولد بدرستی وارد نشده!'
        WHEN c ->> 'M' = '' THEN 'کد کشور وارد نشده'
        WHEN v_country IS NULL THEN ' کد کشور ' || q || ' ' || (c ->> 'M') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'E' !~ '^[01]?$' OR c ->> 'F' !~ '^[01]?$' OR c ->> 'L' !~ '^[01]?$' OR c ->> 'K' !~ '^[0-5]?$'
            THEN ' کدهای جنسیت، تاهل، نظام وظیفه یا ملیت نامعتبر می باشد ' END;
    IF v_error IS NOT NULL THEN
        RETURN v_error;
    END IF;
    INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, BirthPlaceCode, EmissionPlaceCode,
        IndexSex, IndexSingle, Certificate, CertificateSerial, NationalCode, BirthDate, IndexDutyState, Iranian,
        RefCountery, MachineCode)
    VALUES (p_company, c ->> 'A', v_rn, v_birth, coalesce(v_issue, v_birth),
            coalesce(nullif(c ->> 'E', '')::smallint, 1), coalesce(nullif(c ->> 'F', '')::smallint, 0),
            nullif(c ->> 'G', ''), nullif(c ->> 'H', ''), c ->> 'I', c ->> 'J',
            coalesce(nullif(c ->> 'K', '')::smallint, 0), coalesce(nullif(c ->> 'L', '')::smallint, 0),
            v_country, nullif(c ->> 'N', ''));
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_ImportMemberRow(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_ImportMemberRow IS
    'Checks and stores one workbook row of new loan-fund members. Called by dbo.SP_Loan_ImportRows.';
