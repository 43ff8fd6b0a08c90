-- What the ratios of a holding report read: for every company in scope, the amounts of its statements of
-- the year and period length summed per template line title (current and previous year), in the report's
-- unit. The sums are the server's; the formulas are evaluated by the program's one evaluator.
CREATE OR REPLACE FUNCTION Fin.Fun_RatioOperands(p_year integer, p_period integer, p_companies integer[],
                                                 p_groups integer[], p_by_group boolean, p_with_parent boolean,
                                                 p_base integer)
RETURNS TABLE (CompanyKey integer, CompanyName varchar, GroupName varchar, Title varchar, Value numeric,
               PrevValue numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT s.CompanyKey, s.CompanyName, s.GroupName, t.Title,
           sum(d.Value * power(10::numeric, Fin.Fun_UnitDigits(rep.baseType) - Fin.Fun_UnitDigits(p_base))),
           sum(d.PrevValue * power(10::numeric, Fin.Fun_UnitDigits(rep.baseType) - Fin.Fun_UnitDigits(p_base)))
      FROM Fin.Fun_ReportScope(p_companies, p_groups, p_by_group, p_with_parent) s
      JOIN Fin.Tbl_Report rep ON rep.RefMainCompany = s.CompanyKey AND rep.FiscalYear = p_year
                             AND rep.PeriodType = p_period
      JOIN Fin.Tbl_ReportItems i ON i.RefReport = rep.RecNo AND i.isNote = 0
      JOIN Fin.Tbl_ReportTemplate t ON t.RecNo = i.RefTemplate
      LEFT JOIN Fin.Tbl_ReportData d ON d.RefReportItem = i.RecNo
     GROUP BY s.CompanyKey, s.CompanyName, s.GroupName, t.Title;
END
$$;
GRANT EXECUTE ON FUNCTION Fin.Fun_RatioOperands(integer, integer, integer[], integer[], boolean, boolean, integer)
    TO tarvanel_user;
COMMENT ON FUNCTION Fin.Fun_RatioOperands IS
    'Amounts per company and template line title that the holding ratios read. Called by the ratio report.';
