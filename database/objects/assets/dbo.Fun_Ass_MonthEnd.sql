-- The last day of the solar month of a date "yyyy/mm/dd" (Esfand 30 in a leap year of the 33-year cycle).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_MonthEnd(p_date text)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT substr(p_date, 1, 8)
        || CASE WHEN m <= 6 THEN '31' WHEN m <= 11 THEN '30'
                WHEN substr(p_date, 1, 4)::integer % 33 IN (1, 5, 9, 13, 17, 22, 26, 30) THEN '30' ELSE '29' END
      FROM (SELECT substr(p_date, 6, 2)::integer AS m) x
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_MonthEnd(text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_MonthEnd IS
    'The last day of a date''s solar month. Used by the monthly depreciation run.';
