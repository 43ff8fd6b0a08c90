-- One workbook row of members' new employment records (c: the cells A to O as trimmed texts): A the
-- member's personnel code (as a number), B and C the dates, D the employment type, E the cost centre's
-- code, F and G the province and city (a geography row's name or code), H and I a unit and a post of the
-- fund's chart (name or key), J a bank account's code, K to N telephone, mobile, postal code and address,
-- O the person's status (its title or its code 0-41), which the member takes with the record. The record is saved
-- active, so the member's older records become inactive. Null when stored, else the reason. Run only by
-- dbo.SP_Loan_ImportRows.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_ImportEmploymentRow(p_company integer, c jsonb)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_member integer := dbo.Fun_Loan_MemberByCode(p_company, c ->> 'A');
    v_type integer;
    v_center integer;
    v_province integer := (SELECT g.Parent FROM dbo.Fun_Loan_Place(p_company, c ->> 'F') g);
    v_city integer := (SELECT g.Parent FROM dbo.Fun_Loan_Place(p_company, c ->> 'G') g);
    v_unit integer;
    v_post integer;
    v_account record;
    v_status integer := dbo.Fun_Loan_StatusIndex(c ->> 'O');
    v_error text;
    q constant text := '"';
BEGIN
    SELECT t.EmployeeCode INTO v_type FROM Tbl_Fee_DefineEmployeeType t
     WHERE t.Company = p_company AND c ->> 'D' ~ '^[0-9]{1,9}$' AND t.EmployeeCode = (c ->> 'D')::integer;
    SELECT x.RecNo INTO v_center FROM Tbl_Acc_DefineCostCenter x
     WHERE x.Company = p_company AND x.CodeCostCenter = c ->> 'E' LIMIT 1;
    SELECT o.Parent INTO v_unit FROM Tbl_Loan_Organization o
     WHERE o.Company = p_company AND coalesce(o.Flag, 0) = 0 AND c ->> 'H' <> ''
       AND (o.Name = c ->> 'H' OR o.Parent::text = c ->> 'H' OR translate(o.Name, 'یک', 'يك') = c ->> 'H')
     ORDER BY o.Parent LIMIT 1;
    SELECT o.Parent INTO v_post FROM Tbl_Loan_Organization o
     WHERE o.Company = p_company AND o.Flag = 1 AND c ->> 'I' <> ''
       AND (o.Name = c ->> 'I' OR o.Parent::text = c ->> 'I' OR translate(o.Name, 'یک', 'يك') = c ->> 'I')
     ORDER BY o.Parent LIMIT 1;
    SELECT a.RecNo INTO v_account FROM Tbl_Acc_DefineAccountBank a
     WHERE a.Company = p_company AND c ->> 'J' <> '' AND a.CodeAccount = c ->> 'J' LIMIT 1;
    v_error := CASE
        WHEN v_member IS NULL THEN ' کد پرسنلی' || q || (c ->> 'A') || ' ' || q || 'نامعتبر می باشد '
        WHEN v_type IS NULL THEN ' کد نوع استخدامی' || q || ' ' || (c ->> 'D') || ' ' || q || 'نامعتبر می باشد '
        WHEN v_center IS NULL THEN ' کد مرکز مسئولیت ' || q || ' ' || (c ->> 'E') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'F' <> '' AND v_province IS NULL
            THEN ' کد استان' || q || ' ' || (c ->> 'F') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'G' <> '' AND v_city IS NULL THEN ' کد شهر ' || q || (c ->> 'G') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'H' <> '' AND v_unit IS NULL THEN ' کد واحد سازمانی' || q || (c ->> 'H') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'I' <> '' AND v_post IS NULL THEN ' کد پست سازمانی' || q || (c ->> 'I') || ' ' || q || 'نامعتبر می باشد '
        WHEN c ->> 'J' <> '' AND v_account IS NULL THEN ' کد حساب بانکی' || q || (c ->> 'J') || ' ' || q || 'نامعتبر می باشد '
        WHEN v_status = -2 THEN ' وضعیت' || q || (c ->> 'O') || ' ' || q || 'نامعتبر می باشد ' END;
    IF v_error IS NOT NULL THEN
        RETURN v_error;
    END IF;
    INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, StartDate, EndDate,
        IsActive, Status_Index, RNCostCenter, Id_Organization_Unit, Id_Organization_Post, RecNoAccountBank,
        Tell, Mobile, PostalCode, Address, Geography_Province, Geography_City)
    VALUES (p_company, v_member, v_type, c ->> 'B', nullif(c ->> 'C', ''), 1, v_status, v_center, v_unit, v_post,
            v_account.RecNo, nullif(c ->> 'K', ''), nullif(c ->> 'L', ''),
            nullif(c ->> 'M', ''), nullif(c ->> 'N', ''), v_province, v_city);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_ImportEmploymentRow(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_ImportEmploymentRow IS
    'Checks and stores one workbook row of loan-fund members'' employment records. Called by dbo.SP_Loan_ImportRows.';
