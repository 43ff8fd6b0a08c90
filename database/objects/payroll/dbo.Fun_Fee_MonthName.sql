-- The Persian name of a solar month 1-12 (empty for any other number).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_MonthName(p_month integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((ARRAY['فروردین', 'اردیبهشت', 'خرداد', 'تیر', 'مرداد', 'شهریور', 'مهر', 'آبان', 'آذر', 'دی',
                           'بهمن', 'اسفند'])[p_month], '')
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_MonthName(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_MonthName IS 'A solar month''s name. Called by the savings-fund functions and windows.';
