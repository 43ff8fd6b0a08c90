-- The same solar day some whole years on, the last day of a shorter Esfand where the day is missing.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_YearsOn(p_date text, p_years integer)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN substr(n, 9, 2) > substr(dbo.Fun_Ass_MonthEnd(n), 9, 2) THEN dbo.Fun_Ass_MonthEnd(n) ELSE n END
      FROM (SELECT lpad((substr(p_date, 1, 4)::integer + p_years)::text, 4, '0') || substr(p_date, 5) AS n) x
     WHERE coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_YearsOn(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_YearsOn IS
    'A solar date whole years on. Used by the life of a depreciation thread.';
