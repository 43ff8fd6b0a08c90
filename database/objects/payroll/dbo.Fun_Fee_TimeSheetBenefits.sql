-- The benefits of a person's payslip of a month that are not 0, each with its whole amount and whether it is
-- a fixed item (its decree setting's FixCostProject for the payslip's employment type and insurance): the
-- fixed ones share one time sheet (item 0), the others have their own. Asks the time sheet's right (726).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TimeSheetBenefits(p_company integer, p_person varchar, p_year integer,
                                                         p_month integer)
RETURNS TABLE (BehoofCode integer, BehoofName varchar, Fixed boolean, Amount numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT b.BehoofCode, b.FarsiBehoof::varchar, coalesce(st.FixCostProject = 1, false), sum(i.Amount)
      FROM Tbl_Fee_MonthFee f
      JOIN Tbl_Fee_MonthFeeItems i ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode
                                  AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = 0
      JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND 'P' || b.BehoofCode = i.ItemName
                                 AND b.AgentTypeIndex = 0
      LEFT JOIN LATERAL (SELECT d.FixCostProject FROM Tbl_Fee_BehoofDetail d
                          WHERE d.Company = f.Company AND d.BehoofCode = b.BehoofCode
                            AND d.EmployeeCode = f.EmployeeCode AND d.CodeInsurance = f.CodeInsurance
                          ORDER BY d.FromDate DESC NULLS LAST LIMIT 1) st ON true
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = p_year AND f.Month = p_month
       AND f.OrderCode = 0 AND coalesce(i.Amount, 0) <> 0 AND Main.Fun_RequireAnyRight('{726}')
     GROUP BY b.BehoofCode, b.FarsiBehoof, st.FixCostProject
     ORDER BY b.BehoofCode
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TimeSheetBenefits(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TimeSheetBenefits(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TimeSheetBenefits IS
    'The non-zero benefits of a person''s monthly payslip with their amounts, fixed or not. Read by dbo.Fun_Fee_TimeSheetItems and the time-sheet window''s list of the fixed items.';
