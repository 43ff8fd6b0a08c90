-- The solar date "yyyy/mm/dd" of a Gregorian date, as ICU's Persian calendar gives it (33-year
-- arithmetic cycle): the same computation as the program's fGregorianToSolar, so server reports and the
-- program never disagree on a date.
CREATE OR REPLACE FUNCTION dbo.Fun_Main_MiladiToShamsi(p_date date)
RETURNS varchar(10) LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    days constant bigint := p_date - DATE '0622-03-21'; -- 1 Farvardin of year 1 is day 0
    y constant bigint := 1 + floor((33 * days + 3) / 12053.0);
    day_of_year constant integer := days - (365 * (y - 1) + floor((8 * y + 21) / 33.0));
    m constant integer := CASE WHEN day_of_year < 216 THEN day_of_year / 31 ELSE (day_of_year - 6) / 30 END;
    d constant integer := day_of_year - CASE WHEN m < 6 THEN 31 * m ELSE 30 * m + 6 END + 1;
BEGIN
    RETURN CASE WHEN y < 1000 THEN '0' ELSE '' END || y || '/' || lpad((m + 1)::text, 2, '0') || '/'
        || lpad(d::text, 2, '0');
END $$;

CREATE OR REPLACE FUNCTION dbo.Fun_Main_MiladiToShamsi(p_date timestamp)
RETURNS varchar(10) LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT dbo.Fun_Main_MiladiToShamsi(p_date::date)
$$;

-- The day in the session's time zone; also takes now() and untyped literals such as '2024-03-20'.
CREATE OR REPLACE FUNCTION dbo.Fun_Main_MiladiToShamsi(p_date timestamptz)
RETURNS varchar(10) LANGUAGE sql STABLE STRICT PARALLEL SAFE AS $$
    SELECT dbo.Fun_Main_MiladiToShamsi(p_date::date)
$$;

COMMENT ON FUNCTION dbo.Fun_Main_MiladiToShamsi(date) IS
    'Solar date yyyy/mm/dd of a Gregorian date, computed as the program computes it. Called by the patch runner (level rows), the history log window and server reports.';
COMMENT ON FUNCTION dbo.Fun_Main_MiladiToShamsi(timestamp) IS
    'Solar date yyyy/mm/dd of a timestamp, through the date form.';
COMMENT ON FUNCTION dbo.Fun_Main_MiladiToShamsi(timestamptz) IS
    'Solar date yyyy/mm/dd of a timestamp with time zone, in the session time zone, through the date form.';
