-- The first day of the solar month p_months away from the month of a date "yyyy/mm/dd".
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_MonthShift(p_date text, p_months integer)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT lpad((n / 12)::text, 4, '0') || '/' || lpad((n % 12 + 1)::text, 2, '0') || '/01'
      FROM (SELECT substr(p_date, 1, 4)::integer * 12 + substr(p_date, 6, 2)::integer - 1 + p_months AS n) x
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_MonthShift(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_MonthShift IS
    'The first day of a solar month some months from a date. Used by the monthly depreciation run and its check.';
