-- Whether an insurance kind of the loan fund is in use: a contract or a request names it, or payroll's
-- complementary-insurance requests name an insurance whose code is the kind's code (as a number).
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_InsuranceInUse(p_company integer, p_kind integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Loan_InsuranceTreaty t WHERE t.Company = p_company AND t.Id_Insurance = p_kind)
        OR EXISTS (SELECT 1 FROM Tbl_Loan_RequestInsurance r WHERE r.Company = p_company AND r.Id_Insurance = p_kind)
        OR EXISTS (SELECT 1 FROM Tbl_Loan_DefineInsurance k
                     JOIN Tbl_Fee_RequestComIns c ON c.Company = k.Company
                    WHERE k.Company = p_company AND k.Id = p_kind AND k.Code ~ '^[0-9]{1,9}$'
                      AND c.CodeComIns = k.Code::integer)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_InsuranceInUse(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_InsuranceInUse IS
    'Whether a loan-fund insurance kind is named by a contract, a request or payroll''s complementary-insurance requests. Read by dbo.Trg_Loan_DefineInsurance_Rules.';
