-- The working time of a payroll month for an employment type, per person (p_person null: everyone), in
-- minutes. First the month's rows of Tbl_Fee_ActualMonthInfo are made (0:00) for whoever has a work record of
-- the month and type or a bonus paid at the end of activity in the month, and lack one. Then per person,
-- from the decree of the work record (else of the month's payslip): the standard time, the month's working
-- days of the work calendar (Day<month>) times its daily minutes; the working days and holidays of the
-- calendar (Tbl_Main_Calender) between the decree's start (when after the first of the month) and its end
-- (when before the month's last day), the month's day count and no holidays when the calendar has no rows;
-- and the actual time, HP125 x 60 + SP125 + (P100 - holidays) x daily minutes - leave days x daily minutes -
-- leave hours x 60 - leave minutes, the holidays counted from day 1 to day P100 when the decree starts on the
-- first and P100 is below the month's working days; the leave read from V1 (days at characters 1-2, hours at
-- 6-7, minutes at 11-12). An actual time above 0 is stored as the person's (none: the stored one stays).
-- ActualMinutes is then what is stored. Rows are made and stored only for a caller with right 727; any
-- other caller of the session's company gets the figures alone.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_MonthWorkTime(p_company integer, p_year integer, p_month integer,
                                                    p_employee integer, p_person varchar DEFAULT NULL)
RETURNS TABLE (PersonelCode varchar, StandardMinutes integer, ActualMinutes integer, DayMonth integer,
               DayMinute integer, WorkDays integer, Holidays integer, DaysWorked numeric, LeaveDays integer,
               LeaveHours integer, LeaveMinutes integer, WorkMinutes integer, OvertimeMinutes integer,
               HolidayWorkMinutes integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_store boolean := Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(727);
    v_first varchar := lpad(p_year::text, 4, '0') || '/' || lpad(p_month::text, 2, '0') || '/01';
    v_days integer := dbo.Fun_Fee_ReturnMonthDays(p_company, NULL, p_year, p_month);
    v_last varchar := lpad(p_year::text, 4, '0') || '/' || lpad(p_month::text, 2, '0') || '/'
                      || lpad(v_days::text, 2, '0');
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_month NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_store THEN
        INSERT INTO Tbl_Fee_ActualMonthInfo (Company, Year, Month, PersonelCode)
        SELECT DISTINCT p_company, p_year, p_month, m.PersonelCode
          FROM (SELECT i.PersonelCode FROM Tbl_Fee_MonthInfo i
                 WHERE i.Company = p_company AND i.Year = p_year AND i.Month = p_month
                   AND i.EmployeeCode = p_employee
                UNION
                SELECT t.PersonelCode FROM Tbl_Fee_BuyTide t
                 WHERE t.Company = p_company AND t.Year = p_year AND t.Month = p_month AND t.CalculateType = 2) m
         WHERE p_person IS NULL OR m.PersonelCode = p_person
        ON CONFLICT DO NOTHING;
    END IF;
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_WorkTime;
    CREATE TEMP TABLE Tmp_Fee_WorkTime ON COMMIT DROP AS
    WITH people AS (
        SELECT a.PersonelCode FROM Tbl_Fee_ActualMonthInfo a
         WHERE a.Company = p_company AND a.Year = p_year AND a.Month = p_month
        UNION
        SELECT i.PersonelCode FROM Tbl_Fee_MonthInfo i
         WHERE i.Company = p_company AND i.Year = p_year AND i.Month = p_month AND i.EmployeeCode = p_employee),
    calendar AS (
        SELECT coalesce((to_jsonb(c) ->> ('day' || p_month))::integer, 0) AS DayMonth,
               coalesce(c.Hour, 0) * 60 + coalesce(c.Minute, 0) AS DayMinute
          FROM (SELECT 1) one
          LEFT JOIN Tbl_Fee_DefineWorkCalendar c ON c.Company = p_company AND c.EmployeeCode = p_employee
                                                AND c.Year = p_year),
    decree AS (
        SELECT p.PersonelCode, f.ExecuteDate, f.EXPDate,
               CASE WHEN f.ExecuteDate > v_first AND f.ExecuteDate <= v_last
                    THEN substr(f.ExecuteDate, 9, 2)::integer ELSE 1 END AS FromDay,
               CASE WHEN f.EXPDate < v_last AND f.EXPDate >= v_first
                    THEN substr(f.EXPDate, 9, 2)::integer ELSE v_days END AS ToDay
          FROM people p
          LEFT JOIN LATERAL (
              SELECT x.ExecuteDate, x.EXPDate FROM Tbl_Fee_FiatMaster x
               WHERE x.Company = p_company AND x.PersonelCode = p.PersonelCode
                 AND x.ExecuteDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND x.EXPDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
                 AND x.FiatCode = coalesce(
                         (SELECT i.FiatCode FROM Tbl_Fee_MonthInfo i
                           WHERE i.Company = p_company AND i.PersonelCode = p.PersonelCode AND i.Year = p_year
                             AND i.Month = p_month),
                         (SELECT m.FiatCode FROM Tbl_Fee_MonthFee m
                           WHERE m.Company = p_company AND m.PersonelCode = p.PersonelCode AND m.Year = p_year
                             AND m.Month = p_month AND m.OrderCode = 0))) f ON true),
    record AS (
        SELECT p.PersonelCode,
               coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'P100'), 0) AS P100,
               coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'HP125'), 0) * 60
                   + coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'SP125'), 0) AS Work,
               coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'HP110'), 0) * 60
                   + coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'SP110'), 0) AS Overtime,
               coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'HP111'), 0) * 60
                   + coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'SP111'), 0) AS HolidayWork,
               coalesce(max(w.TextValue) FILTER (WHERE w.ItemName = 'V1'), '') AS V1
          FROM people p
          LEFT JOIN Tbl_Fee_MonthInfoItems w ON w.Company = p_company AND w.PersonelCode = p.PersonelCode
                                            AND w.Year = p_year AND w.Month = p_month
                                            AND w.ItemName IN ('P100', 'HP125', 'SP125', 'HP110', 'SP110',
                                                               'HP111', 'SP111', 'V1')
         GROUP BY p.PersonelCode),
    figures AS (
        SELECT d.PersonelCode, c.DayMonth, c.DayMinute, r.P100, r.Work, r.Overtime, r.HolidayWork,
               d.ExecuteDate, d.FromDay, d.ToDay,
               coalesce(CASE WHEN substr(r.V1, 1, 2) ~ '^ *[0-9]+ *$' THEN trim(substr(r.V1, 1, 2))::integer END, 0)
                   AS LeaveDays,
               coalesce(CASE WHEN substr(r.V1, 6, 2) ~ '^ *[0-9]+ *$' THEN trim(substr(r.V1, 6, 2))::integer END, 0)
                   AS LeaveHours,
               coalesce(CASE WHEN substr(r.V1, 11, 2) ~ '^ *[0-9]+ *$' THEN trim(substr(r.V1, 11, 2))::integer END,
                        0) AS LeaveMinutes,
               cal.DayRows, cal.Holidays, cal.Working
          FROM decree d JOIN record r ON r.PersonelCode = d.PersonelCode CROSS JOIN calendar c
          LEFT JOIN LATERAL (
              SELECT count(*) AS DayRows, count(*) FILTER (WHERE k.Holiday = 1) AS Holidays,
                     count(*) FILTER (WHERE k.Holiday <> 1) AS Working
                FROM Tbl_Main_Calender k
               WHERE k.Company = p_company AND k.EmployeeCode = p_employee AND k.Year = p_year
                 AND k.Month = p_month AND k.Day BETWEEN d.FromDay AND d.ToDay) cal ON true)
    SELECT f.*,
           CASE WHEN f.DayRows = 0 THEN v_days ELSE f.Working END::integer AS WorkDays,
           CASE WHEN f.DayRows = 0 THEN 0 ELSE f.Holidays END::integer AS CountedHolidays,
           trunc(f.Work
                 + (f.P100 - CASE
                       WHEN substr(f.ExecuteDate, 9, 2) = '01' AND f.P100 < f.DayMonth
                           THEN (SELECT count(*) FROM Tbl_Main_Calender k
                                  WHERE k.Company = p_company AND k.EmployeeCode = p_employee AND k.Year = p_year
                                    AND k.Month = p_month AND k.Holiday = 1 AND k.Day BETWEEN 1 AND f.P100)
                       WHEN f.DayRows = 0 THEN 0 ELSE f.Holidays END) * f.DayMinute
                 - f.LeaveDays * f.DayMinute - f.LeaveHours * 60 - f.LeaveMinutes)::integer AS Actual
      FROM figures f
     WHERE p_person IS NULL OR f.PersonelCode = p_person;
    IF v_store THEN
        UPDATE Tbl_Fee_ActualMonthInfo a SET Hour = t.Actual / 60, Minute = t.Actual % 60
          FROM pg_temp.Tmp_Fee_WorkTime t
         WHERE a.Company = p_company AND a.Year = p_year AND a.Month = p_month AND a.PersonelCode = t.PersonelCode
           AND t.Actual > 0 AND (a.Hour, a.Minute) IS DISTINCT FROM (t.Actual / 60, t.Actual % 60);
    END IF;
    RETURN QUERY
    SELECT t.PersonelCode::varchar, (t.DayMonth * t.DayMinute)::integer,
           coalesce(a.Hour * 60 + a.Minute, greatest(t.Actual, 0))::integer, t.DayMonth::integer,
           t.DayMinute::integer, t.WorkDays, t.CountedHolidays, t.P100, t.LeaveDays, t.LeaveHours,
           t.LeaveMinutes, trunc(t.Work)::integer, trunc(t.Overtime)::integer, trunc(t.HolidayWork)::integer
      FROM pg_temp.Tmp_Fee_WorkTime t
      LEFT JOIN Tbl_Fee_ActualMonthInfo a ON a.Company = p_company AND a.Year = p_year AND a.Month = p_month
                                         AND a.PersonelCode = t.PersonelCode
     ORDER BY t.PersonelCode;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_MonthWorkTime(integer, integer, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_MonthWorkTime(integer, integer, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_MonthWorkTime IS
    'Makes a payroll month''s working-time rows and returns (and stores) each person''s standard and actual time. Called by the time-sheet window and the default sheets.';
