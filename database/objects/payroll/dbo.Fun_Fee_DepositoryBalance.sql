-- What a savings fund holds for loans: the money rows (IsPrice 1) of its memberships less those of the
-- settled ones, less the instalments still owed (status 0) of the loans it pays, but the request named.
-- Asks the loan request's or the funds' rights (676-678, 748, 752).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DepositoryBalance(p_company integer, p_fund integer,
                                                        p_person varchar DEFAULT NULL, p_request integer DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce((SELECT sum(p.AmountEmployee + p.AmountMaster)
                       FROM Tbl_Fee_EnrolDepository e
                       JOIN Tbl_Fee_PaymentDepository p ON p.Company = e.Company AND p.RefEnrol = e.RecNo
                      WHERE e.Company = p_company AND e.RefDepository = p_fund AND p.IsPrice = 1
                        AND e.Defray = 0), 0)
         - coalesce((SELECT sum(d.DebitPrice)
                       FROM Tbl_Fee_RequestLoan r
                       JOIN Tbl_Fee_Debit d ON d.Company = r.Company AND d.PersonelCode = r.PersonelCode
                                           AND d.RequestNO = r.RequestNO
                      WHERE r.Company = p_company AND r.RefDepository = p_fund AND d.Status = 0
                        AND NOT (r.PersonelCode IS NOT DISTINCT FROM p_person
                                 AND r.RequestNO IS NOT DISTINCT FROM p_request)), 0)
     WHERE (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND Main.Fun_RequireAnyRight('{676, 677, 678, 748, 752}', false)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_DepositoryBalance(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_DepositoryBalance(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_DepositoryBalance IS
    'A savings fund''s balance left for loans. Called by the loan request window and dbo.SP_Fee_SaveRequestLoan.';
