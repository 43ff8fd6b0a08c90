-- One workbook row of the employment import's status mode (c: the cells A to O as trimmed texts): only
-- the member (A, its personnel code as a number) and its status (O, its title or its code 0-41; an empty
-- cell is no status) are read, and the member's status is set. Null when set, else the reason. Run only
-- by dbo.SP_Loan_ImportRows, under the right to change members' records.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_ImportStatusRow(p_company integer, c jsonb)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_member integer := dbo.Fun_Loan_MemberByCode(p_company, c ->> 'A');
    v_status integer := coalesce(dbo.Fun_Loan_StatusIndex(c ->> 'O'), -2);
    q constant text := '"';
BEGIN
    IF v_member IS NULL THEN
        RETURN ' کد پرسنلی' || q || (c ->> 'A') || ' ' || q || 'نامعتبر می باشد ';
    END IF;
    IF v_status = -2 THEN
        RETURN ' وضعیت' || q || (c ->> 'O') || ' ' || q || 'نامعتبر می باشد ';
    END IF;
    UPDATE Tbl_Loan_DefinePersonnel m SET Status_Index = v_status WHERE m.Company = p_company AND m.Id = v_member;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_ImportStatusRow(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_ImportStatusRow IS
    'Sets a loan-fund member''s status from one workbook row. Called by dbo.SP_Loan_ImportRows.';
