-- The months of an employment type's work calendar that monthly work has been reckoned with: a payslip of a
-- person of that type in that month. Such a month keeps its length, and a calendar with any keeps its year
-- and daily time and is not deleted. The monthly work record, when it comes, adds its own months here.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_CalendarMonthsUsed(p_company integer, p_employee integer, p_year integer)
RETURNS SETOF smallint LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT DISTINCT f.Month::smallint FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.EmployeeCode = p_employee AND f.Year = p_year AND f.Month BETWEEN 1 AND 12
       AND (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany())
     ORDER BY 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_CalendarMonthsUsed(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_CalendarMonthsUsed(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_CalendarMonthsUsed IS
    'The months of a type''s calendar year with reckoned monthly work. Read by dbo.Trg_Fee_WorkCalendar_Rules and the work calendar window.';
