-- A savings fund's shares on the payslips of a month, per person (regular and supplementary payslips
-- together): the employer's DM<n> and the employee's DE<n>, with the cost centre of the decree paid;
-- persons with neither above 0 are left out. Reads the payslips as its owner for the fund report's right
-- (752) and tells only the fund's shares.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DepositoryReport(p_company integer, p_fund integer, p_year integer,
                                                       p_month integer)
RETURNS TABLE (PersonelCode varchar, PersonelName varchar, NameCostCenter varchar, Master numeric, Employee numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_joins text[];
BEGIN
    PERFORM Main.Fun_RequireAnyRight('{752}', false);
    IF p_company <> Main.Fun_SessionCompany() AND NOT Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    -- Joined by hashing: on a company the statistics have not seen, each read is reckoned one row, and a
    -- nested loop found each member's payslip by reading the month's payslips (0.15 s for 500 members of
    -- 5,000 persons, growing with both). The switches hold for this statement only, which writes nothing.
    v_joins := Main.Fun_HashJoinsOnly();
    RETURN QUERY
    SELECT s.PersonelCode, max(n.PersonelName)::varchar, max(c.NameCostCenter)::varchar, sum(s.Master), sum(s.Employee)
      FROM (SELECT i.PersonelCode, i.OrderCode,
                   coalesce(sum(i.Amount) FILTER (WHERE i.ItemName = 'DM' || p_fund), 0) AS Master,
                   coalesce(sum(i.Amount) FILTER (WHERE i.ItemName = 'DE' || p_fund), 0) AS Employee
              FROM Tbl_Fee_MonthFeeItems i
             WHERE i.Company = p_company AND i.Year = p_year AND i.Month = p_month
               -- Not a key of the item-name index: statistics that show none of the fund's items would
               -- read them from every month held.
               AND (i.ItemName IN ('DM' || p_fund, 'DE' || p_fund)) IS TRUE
             GROUP BY i.PersonelCode, i.OrderCode) s
      JOIN View_Fee_PersonelName n ON n.Company = p_company AND n.PersonelCode = s.PersonelCode
      LEFT JOIN Tbl_Fee_MonthFee f ON f.Company = p_company AND f.PersonelCode = s.PersonelCode AND f.Year = p_year
                                  AND f.Month = p_month AND f.OrderCode = s.OrderCode
      LEFT JOIN Tbl_Fee_FiatMaster m ON m.Company = p_company AND m.PersonelCode = s.PersonelCode AND m.FiatCode = f.FiatCode
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = m.RNCostCenter
     WHERE s.Master > 0 OR s.Employee > 0
     GROUP BY s.PersonelCode
     ORDER BY s.PersonelCode;
    PERFORM Main.SP_RestoreJoins(v_joins);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_DepositoryReport(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_DepositoryReport(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_DepositoryReport IS 'A savings fund''s shares of a month by person. Called by the fund report.';
