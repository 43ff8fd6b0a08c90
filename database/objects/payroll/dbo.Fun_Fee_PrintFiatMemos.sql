-- The decree print's memos that are counted rather than stored, for a person's decree of an employment
-- type executed at a date: service length of the year's work records (months fully worked by the type's
-- work calendar count whole, the other months' days add up, 30 days a month, 12 months a year) over the
-- person's carried-in years, months and days; the study level and branch (form items 49 and 400) by their
-- coding's title, and the work place (form 100045 items 204, 94, 205, 206 in the form's order, each with a
-- blank after it), both from the person's form record in force at the date; and the shift-work days
-- Saturday to Thursday: the employment type's daily working time (its work calendar of the date's year,
-- "hh:mm") on each weekday its software calendar holds a working day of in the date's month, nothing on the
-- other weekdays nor without a calendar. Read as the caller, the days worked through
-- dbo.Fun_Fee_MonthDaysWorked.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PrintFiatMemos(p_company integer, p_person varchar, p_employee integer,
                                                      p_date varchar, p_year integer)
RETURNS jsonb LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH worked AS (
        SELECT coalesce(count(*) FILTER (WHERE w.Days = c.MonthDays), 0) AS FullMonths,
               coalesce(sum(w.Days) FILTER (WHERE w.Days IS DISTINCT FROM c.MonthDays), 0) AS OtherDays
          FROM dbo.Fun_Fee_MonthDaysWorked(p_company, p_person, p_year) w
          JOIN Tbl_Fee_DefineWorkCalendar k ON k.Company = p_company AND k.EmployeeCode = p_employee
                                          AND k.Year = p_year
          CROSS JOIN LATERAL (SELECT (to_jsonb(k) ->> ('day' || w.Month))::integer AS MonthDays) c),
    total AS (
        SELECT coalesce(p.YearsY, 0) AS Years,
               coalesce(p.YearsM, 0) + w.FullMonths + (coalesce(p.YearsD, 0) + w.OtherDays) / 30 AS Months,
               (coalesce(p.YearsD, 0) + w.OtherDays) % 30 AS Days
          FROM Tbl_Fee_DefinePersonel p CROSS JOIN worked w
         WHERE p.Company = p_company AND p.PersonelCode = p_person),
    -- A form item's value in the person's latest record dated on or before the date, whatever form holds it.
    study AS (
        SELECT v.RefBehoof, c.cTitle::text AS Title,
               row_number() OVER (PARTITION BY v.RefBehoof ORDER BY btrim(b.Data) DESC, b.RecGroup DESC) AS n
          FROM Main.Tbl_FormsObjectData v
          JOIN Main.Tbl_SystemManager s ON s.Company = v.Company
          JOIN Main.Tbl_FormsObjectData b ON b.Company = v.Company AND b.RecGroup = v.RecGroup
                                         AND b.RefBehoof = s.FeeBaseDate
          JOIN Tbl_Fee_BehoofMaster m ON m.Company = v.Company AND m.BehoofCode = v.RefBehoof
          JOIN Main.Tbl_Codings c ON c.Company = v.Company AND c.cType = m.LinkedCodingTable
                                 AND c.ID::text = btrim(v.Data)
         WHERE v.Company = p_company AND v.RefRecNo = p_person AND v.RefBehoof IN (49, 400)
           AND btrim(b.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND btrim(b.Data) <= p_date),
    place AS (
        SELECT string_agg(btrim(v) || ' ', '' ORDER BY i.fOrder, i.RefBehoof) AS Text
          FROM Main.Tbl_FormItems i
          CROSS JOIN LATERAL dbo.Fun_Fee_FormValueAt(p_company, p_person, 100045, i.RefBehoof, p_date) v
         WHERE i.Company = p_company AND i.RefForm = 100045 AND i.RefBehoof IN (204, 94, 205, 206)
           AND nullif(btrim(v), '') IS NOT NULL),
    workdays AS (
        SELECT DISTINCT extract(isodow FROM dbo.Fun_Main_ShamsiToMiladi(
                   format('%s/%s/%s', lpad(c.Year::text, 4, '0'), lpad(c.Month::text, 2, '0'),
                          lpad(c.Day::text, 2, '0'))))::integer AS Weekday
          FROM Tbl_Main_Calender c
         WHERE p_date ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND c.Company = p_company
           AND c.EmployeeCode = p_employee AND c.Year = left(p_date, 4)::integer
           AND c.Month = substr(p_date, 6, 2)::integer AND c.Holiday = 0),
    shift AS (
        SELECT jsonb_object_agg(d.Name, t.Text) AS Days
          FROM (SELECT to_char(k.Hour, 'FM00') || ':' || to_char(coalesce(k.Minute, 0), 'FM00') AS Text
                  FROM Tbl_Fee_DefineWorkCalendar k
                 WHERE p_date ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND k.Company = p_company
                   AND k.EmployeeCode = p_employee AND k.Year = left(p_date, 4)::integer AND k.Hour IS NOT NULL) t
          JOIN (VALUES (6, 'Sat'), (7, 'Sun'), (1, 'Mon'), (2, 'Tue'), (3, 'Wed'), (4, 'Thu')) AS d(Weekday, Name)
            ON d.Weekday IN (SELECT Weekday FROM workdays))
    SELECT jsonb_strip_nulls(jsonb_build_object(
               'YearsY', (SELECT Years + Months / 12 FROM total),
               'YearsM', (SELECT Months % 12 FROM total),
               'YearsD', (SELECT Days FROM total),
               'StudyLevel', (SELECT Title FROM study WHERE RefBehoof = 49 AND n = 1),
               'StudyBranch', (SELECT Title FROM study WHERE RefBehoof = 400 AND n = 1),
               'WorkPlace', (SELECT Text FROM place))) || coalesce((SELECT Days FROM shift), '{}'::jsonb)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PrintFiatMemos(integer, varchar, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PrintFiatMemos(integer, varchar, integer, varchar, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PrintFiatMemos IS
    'A decree print''s service length, study level and branch and work place. Read by the decree information print.';
