-- The Gregorian date of a valid solar date "yyyy/mm/dd", the inverse of dbo.Fun_Main_MiladiToShamsi (same
-- 33-year arithmetic cycle); null for a text that is no solar date.
CREATE OR REPLACE FUNCTION dbo.Fun_Main_ShamsiToMiladi(p_date text)
RETURNS date LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT DATE '0622-03-21' + (365 * (y - 1) + floor((8 * y + 21) / 33.0)::integer
                                + CASE WHEN m < 7 THEN 31 * (m - 1) ELSE 30 * (m - 1) + 6 END + d - 1)::integer
      FROM (SELECT substr(p_date, 1, 4)::integer AS y, substr(p_date, 6, 2)::integer AS m,
                   substr(p_date, 9, 2)::integer AS d
             WHERE coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false)) s
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Main_ShamsiToMiladi(text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Main_ShamsiToMiladi IS
    'The Gregorian date of a solar date. Called by Clr.SP_SaveStandardPeriod for the days of a period''s calendar.';
