-- The months of an employment type's work calendar that monthly work has been reckoned with: a work record
-- or a payslip of the type in the month. Such a month keeps its length, and a calendar with any keeps its
-- year and daily time and is not deleted.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_CalendarMonthsUsed(p_company integer, p_employee integer, p_year integer)
RETURNS SETOF smallint LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT u.Month FROM (
        SELECT i.Month FROM Tbl_Fee_MonthInfo i
         WHERE i.Company = p_company AND i.EmployeeCode = p_employee AND i.Year = p_year
        UNION
        SELECT f.Month::smallint FROM Tbl_Fee_MonthFee f
         WHERE f.Company = p_company AND f.EmployeeCode = p_employee AND f.Year = p_year AND f.Month BETWEEN 1 AND 12) u
     WHERE Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany()
     ORDER BY 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_CalendarMonthsUsed(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_CalendarMonthsUsed(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_CalendarMonthsUsed IS
    'The months of a type''s calendar year with reckoned monthly work. Read by dbo.Trg_Fee_WorkCalendar_Rules and the work calendar window.';
