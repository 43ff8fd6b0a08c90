-- What a person owes in a month through the work record: per loan kind the sum of the instalments due or
-- settled through it (L<code>), per complementary-insurance kind the employee and employer shares of the
-- first premium row (C<code>); instalments settled by hand (status 2) are not counted. A definer, so that
-- the work record's rights (690 and its saves) read the month's dues and not the loans they come from
-- (Tbl_Fee_RequestLoan and Tbl_Fee_Debit are held to the loan windows' rights); the session's company only.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_MonthInfoDue(p_company integer, p_person varchar, p_year integer,
                                                   p_month integer)
RETURNS jsonb LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(jsonb_object_agg(n, v), '{}'::jsonb)
      FROM (SELECT 'L' || r.CodeLoan AS n, sum(d.DebitPrice) AS v
              FROM Tbl_Fee_RequestLoan r
              JOIN Tbl_Fee_Debit d ON d.Company = r.Company AND d.RequestNO = r.RequestNO
                                  AND d.PersonelCode = r.PersonelCode
             WHERE r.Company = p_company AND r.PersonelCode = p_person AND d.Status IN (0, 1)
               AND d.DebitYear = p_year AND d.DebitMonth = p_month
             GROUP BY r.CodeLoan
            UNION ALL
            (SELECT DISTINCT ON (r.CodeComIns) 'C' || r.CodeComIns, p.EmployeePrice + p.MasterPrice
              FROM Tbl_Fee_RequestComIns r
              JOIN Tbl_Fee_PaymentComIns p ON p.Company = r.Company AND p.RequestNO = r.RequestNO
                                          AND p.PersonelCode = r.PersonelCode
             WHERE r.Company = p_company AND r.PersonelCode = p_person AND p.Status IN (0, 1)
               AND p.Year = p_year AND p.Month = p_month
             ORDER BY r.CodeComIns, p.RequestNO)) x
     WHERE (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND Main.Fun_RequireAnyRight('{690, 13931, 13932}', false)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_MonthInfoDue(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_MonthInfoDue(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_MonthInfoDue IS
    'A person''s loan instalments and insurance premiums of a month by kind. Read by the work record window and its save.';
