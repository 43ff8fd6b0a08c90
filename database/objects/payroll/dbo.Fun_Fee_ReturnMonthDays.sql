-- The days of a month for an employment type's year: its work calendar's, else the solar calendar's (an
-- Esfand of 30 days when the year modulo 33 is 1, 5, 9, 13, 17, 22, 26 or 30).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReturnMonthDays(p_company integer, p_employee integer, p_year integer,
                                                       p_month integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce((SELECT (to_jsonb(c) ->> ('day' || p_month))::integer FROM Tbl_Fee_DefineWorkCalendar c
                      WHERE c.Company = p_company AND c.EmployeeCode = p_employee AND c.Year = p_year),
                    CASE WHEN p_month BETWEEN 1 AND 6 THEN 31 WHEN p_month BETWEEN 7 AND 11 THEN 30
                         WHEN p_month = 12 THEN CASE WHEN p_year % 33 IN (1, 5, 9, 13, 17, 22, 26, 30) THEN 30
                                                     ELSE 29 END END)
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_ReturnMonthDays IS
    'The days of a month by an employment type''s work calendar, else the solar calendar. Read by the leave balance dbo.SP_Fee_CalculateVacationForPersonel.';
