-- What is lent under a loan kind in a company: the amounts of its requests, but the one named (a request
-- being changed does not count against itself). Asks the loan windows' rights (672, 676-678).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_SumRequestPrice(p_codeloan integer, p_company integer,
                                                      p_person varchar DEFAULT NULL, p_request integer DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(sum(r.RequestPrice), 0)
      FROM Tbl_Fee_RequestLoan r
     WHERE r.Company = p_company AND r.CodeLoan = p_codeloan
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND Main.Fun_RequireAnyRight('{672, 676, 677, 678}', false)
       AND NOT (r.PersonelCode IS NOT DISTINCT FROM p_person AND r.RequestNO IS NOT DISTINCT FROM p_request)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_SumRequestPrice(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_SumRequestPrice(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_SumRequestPrice IS
    'The total lent under a loan kind. Called by the loan request window and dbo.SP_Fee_SaveRequestLoan.';
