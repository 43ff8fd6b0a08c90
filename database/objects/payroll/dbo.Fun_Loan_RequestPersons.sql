-- The persons with payroll loan requests (p_type 1) or complementary-insurance enrolments (2) of the kinds
-- p_codes, with their personal data and the amount (a loan's paid amount, an enrolment's premiums); with
-- p_codes NULL every kind of both. A person with two requests of one kind and amount is one row. Read with
-- the caller's rights, so a user sees only the session's company. (PL/pgSQL: the view it reads is installed
-- after it.)
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_RequestPersons(p_company integer, p_type integer, p_codes integer[])
RETURNS TABLE (PersonelCode varchar, NamePersonel varchar, FamilyPersonel varchar, CodeLoan integer,
               FarsiLoan varchar, PayPrice numeric, Sex varchar, Certificate varchar, NationalCode varchar,
               BirthDate varchar, FatherName varchar, WorkStart varchar, WorkEnd varchar)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT DISTINCT p.MachineCode::varchar, p.NamePersonel::varchar, p.FamilyPersonel::varchar, r.Code, r.Name::varchar,
           r.Amount, p.Sex::varchar, p.Certificate::varchar, p.NationalCode::varchar, p.BirthDate::varchar,
           NULL::varchar, p.WorkStart::varchar, p.WorkEnd::varchar
      FROM (SELECT q.Company, q.PersonelCode, k.CodeLoan AS Code, k.FarsiLoan AS Name, q.PayPrice AS Amount
              FROM Tbl_Fee_RequestLoan q
              JOIN Tbl_Fee_DefineLoan k ON k.Company = q.Company AND k.CodeLoan = q.CodeLoan
             WHERE q.Company = p_company AND (p_codes IS NULL OR (p_type = 1 AND k.CodeLoan = ANY (p_codes)))
            UNION ALL
            SELECT q.Company, q.PersonelCode, k.CodeComIns, k.FarsiComIns, q.EmployeePrice + q.MasterPrice
              FROM Tbl_Fee_RequestComIns q
              JOIN Tbl_Fee_DefineComIns k ON k.Company = q.Company AND k.CodeComIns = q.CodeComIns
             WHERE q.Company = p_company AND (p_codes IS NULL OR (p_type = 2 AND k.CodeComIns = ANY (p_codes)))) r
      JOIN View_Fee_PersonelName p ON p.Company = r.Company AND p.PersonelCode = r.PersonelCode
     ORDER BY 1, 4, 6;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Loan_RequestPersons(integer, integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Loan_RequestPersons IS
    'Persons with payroll loan or complementary-insurance requests of the chosen kinds. Read by the loan fund''s detailed report window.';
