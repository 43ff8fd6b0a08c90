-- A person's days worked in each month of a year by the work records (items P100 and P104, whole days):
-- what the decree print counts a service length from, for users who may not read the work records' items
-- (held to the work record's and pay's rights). Days, no amount; the session's company only.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_MonthDaysWorked(p_company integer, p_person varchar, p_year integer)
RETURNS TABLE (Month smallint, Days integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT i.Month, trunc(coalesce(sum(x.Amount), 0))::integer
      FROM Tbl_Fee_MonthInfo i
      LEFT JOIN Tbl_Fee_MonthInfoItems x ON x.Company = i.Company AND x.PersonelCode = i.PersonelCode
                                        AND x.Year = i.Year AND x.Month = i.Month AND x.ItemName IN ('P100', 'P104')
     WHERE i.Company = p_company AND i.PersonelCode = p_person AND i.Year = p_year
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
     GROUP BY i.Month
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_MonthDaysWorked(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_MonthDaysWorked(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_MonthDaysWorked IS
    'A person''s days worked in each month of a year. Read by dbo.Fun_Fee_PrintFiatMemos.';
