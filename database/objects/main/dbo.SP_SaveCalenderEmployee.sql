-- Makes the calendar of a solar year for a company and an employment type (0: the company's own): one row
-- per day, Fridays and the fixed solar holidays marked, their occasions filled in. Days already there are
-- kept, so two users opening a new year at once make it once. A user's role may make its own company's
-- calendars only. Returns the number of days made.
CREATE OR REPLACE FUNCTION dbo.SP_SaveCalenderEmployee(p_company integer, p_year integer, p_employee integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_made integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'permission denied: the calendar of company % is not the session''s', p_company
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_year IS NULL OR p_year NOT BETWEEN 1 AND 9000 THEN
        RAISE EXCEPTION 'year % is outside the calendar', p_year USING ERRCODE = 'invalid_parameter_value';
    END IF;
    INSERT INTO Tbl_Main_Calender (Company, Year, Month, Day, EmployeeCode, Holiday, DesFix)
    SELECT p_company, d.y, d.m, d.d, coalesce(p_employee, 0),
           CASE WHEN d.friday OR f.occasion IS NOT NULL THEN 1 ELSE 0 END, f.occasion
      FROM (SELECT split_part(s, '/', 1)::integer AS y, split_part(s, '/', 2)::integer AS m,
                   split_part(s, '/', 3)::integer AS d, extract(isodow FROM g) = 5 AS friday
              FROM generate_series(make_date(p_year + 621, 3, 1), make_date(p_year + 622, 3, 31),
                                   interval '1 day') AS g,
                   LATERAL dbo.Fun_Main_MiladiToShamsi(g::date) AS s) AS d
      LEFT JOIN (VALUES (1, 1, 'عید نوروز'), (1, 2, 'عید نوروز'), (1, 3, 'عید نوروز'), (1, 4, 'عید نوروز'),
                        (1, 12, 'روز جمهوری اسلامی'), (1, 13, 'روز طبیعت'),
                        (3, 14, 'رحلت امام خمینی'), (3, 15, 'قیام ۱۵ خرداد'),
                        (11, 22, 'پیروزی انقلاب اسلامی'), (12, 29, 'ملی شدن صنعت نفت'))
                AS f(m, d, occasion) ON f.m = d.m AND f.d = d.d
     WHERE d.y = p_year
    ON CONFLICT (Company, EmployeeCode, Year, Month, Day) DO NOTHING;
    GET DIAGNOSTICS v_made = ROW_COUNT;
    RETURN v_made;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_SaveCalenderEmployee(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_SaveCalenderEmployee(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_SaveCalenderEmployee IS
    'Makes the day rows of a solar year of a company calendar or an employment type. Called by the calendar window.';
