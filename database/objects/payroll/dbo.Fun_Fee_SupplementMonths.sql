-- The months a supplementary payslip of issue month p_year/p_month recalculates for a decree executed on
-- p_execute ("yyyy/mm/dd"): from the decree's month, or the fiscal year's first month (p_fiscal_start
-- "yyyy/mm/dd") when the decree is older, to the month before the issue month, each with its own solar
-- year (a fiscal year starting in Mehr runs from the seventh month of one year to the sixth of the next).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_SupplementMonths(p_fiscal_start varchar, p_year integer, p_month integer,
                                                       p_execute varchar)
RETURNS TABLE (Year integer, Month integer)
LANGUAGE sql IMMUTABLE SET search_path = dbo, pg_temp AS $$
    SELECT (n / 12)::integer, (n % 12 + 1)::integer
      FROM generate_series(greatest(left(p_execute, 4)::integer * 12 + substr(p_execute, 6, 2)::integer - 1,
                                    left(p_fiscal_start, 4)::integer * 12 + substr(p_fiscal_start, 6, 2)::integer - 1),
                           p_year * 12 + p_month - 2) AS n
     ORDER BY n
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_SupplementMonths(varchar, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_SupplementMonths(varchar, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_SupplementMonths IS
    'The months a supplementary payslip recalculates. Read by dbo.SP_Fee_DifferenceMonthFee.';
