-- A solar date ("yyyy/mm/dd") moved by a number of days, in the arithmetic calendar the program's own date
-- routines use (a 33-year cycle of leap years); null for a date that is not valid.
CREATE OR REPLACE FUNCTION Clr.Fun_SolarAddDays(p_date text, p_days integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    y integer;
    m integer;
    d integer;
    n integer;
    v_start integer;
    v_day integer;
BEGIN
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN
        RETURN NULL;
    END IF;
    y := substr(p_date, 1, 4)::integer;
    m := substr(p_date, 6, 2)::integer;
    d := substr(p_date, 9, 2)::integer;
    n := 365 * (y - 1) + floor((8 * y + 21) / 33.0)::integer
         + CASE WHEN m <= 7 THEN 31 * (m - 1) ELSE 30 * (m - 1) + 6 END + d - 1 + coalesce(p_days, 0);
    y := 1 + floor((33 * n + 3) / 12053.0)::integer;
    LOOP
        v_start := 365 * (y - 1) + floor((8 * y + 21) / 33.0)::integer;
        EXIT WHEN v_start <= n;
        y := y - 1;
    END LOOP;
    WHILE 365 * y + floor((8 * (y + 1) + 21) / 33.0)::integer <= n LOOP
        y := y + 1;
        v_start := 365 * (y - 1) + floor((8 * y + 21) / 33.0)::integer;
    END LOOP;
    v_day := n - v_start;
    m := CASE WHEN v_day < 186 THEN v_day / 31 ELSE (v_day - 6) / 30 END;
    d := v_day - CASE WHEN m < 6 THEN 31 * m ELSE 30 * m + 6 END + 1;
    RETURN lpad(y::text, 4, '0') || '/' || lpad((m + 1)::text, 2, '0') || '/' || lpad(d::text, 2, '0');
END $$;
GRANT EXECUTE ON FUNCTION Clr.Fun_SolarAddDays(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_SolarAddDays IS
    'A solar date moved by days. Called by the automatic documents (the base date and its offset).';
