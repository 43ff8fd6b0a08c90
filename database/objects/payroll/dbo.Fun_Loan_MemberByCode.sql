-- The loan-fund member of the company whose personnel code, taken as a number, is the text's ("12" and
-- "00012" alike); null when the text is not a number or no member has it.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_MemberByCode(p_company integer, p_code text)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT m.Id FROM Tbl_Loan_DefinePersonnel m
     WHERE m.Company = p_company AND p_code ~ '^[0-9]{1,20}$' AND ltrim(m.PersonelCode, '0') = ltrim(p_code, '0')
$$;

COMMENT ON FUNCTION dbo.Fun_Loan_MemberByCode IS
    'A loan-fund member by its personnel code as a number. Called by the loan fund''s imports.';
