-- Whether a loan request of the company stands under a loan kind (p_loan) or a savings fund (p_depository):
-- what the loan kinds' and funds' windows ask before a delete, without reading the requests, which are held
-- to the loan fund's request rights. The foreign keys refuse the delete all the same.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_RequestsUse(p_company integer, p_loan integer, p_depository integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Loan_RequestLoan r
                    WHERE r.Company = p_company AND (r.Id_Loan = p_loan OR r.Id_DepositoryCash = p_depository)
                      AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole()))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_RequestsUse(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Loan_RequestsUse(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Loan_RequestsUse IS
    'Whether a loan request stands under a loan kind or a savings fund. Read by the loan kinds'' and funds'' windows.';
