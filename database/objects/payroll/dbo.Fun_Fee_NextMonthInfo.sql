-- The months after a given one for which a person has a work record, as the month names each followed by a
-- line break ('' when none): those of the same year by name, those of later years as "name year". Only a
-- person's latest record changes, so the totals it keeps can be put back exactly.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_NextMonthInfo(p_company integer, p_person varchar, p_year integer,
                                                    p_month integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT coalesce(string_agg(
               (ARRAY['فروردین', 'اردیبهشت', 'خرداد', 'تیر', 'مرداد', 'شهریور', 'مهر', 'آبان', 'آذر', 'دی',
                      'بهمن', 'اسفند'])[i.Month]
               || CASE WHEN i.Year <> p_year THEN ' ' || i.Year ELSE '' END || E'\n',
               '' ORDER BY i.Year, i.Month), '')
      FROM Tbl_Fee_MonthInfo i
     WHERE i.Company = p_company AND i.PersonelCode = p_person
       AND (i.Year > p_year OR (i.Year = p_year AND i.Month > p_month))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_NextMonthInfo(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_NextMonthInfo(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_NextMonthInfo IS
    'The later months with a person''s work record. Read by the work record window, its save and delete.';
