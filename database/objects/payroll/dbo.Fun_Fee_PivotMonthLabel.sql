-- The label under which the payroll analytic report shows a month number: 0 the start of the period,
-- 1 to 12 numbered names that sort in the year's order.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PivotMonthLabel(p_month integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_month = 0 THEN 'ابتداي دوره'
                ELSE (ARRAY['01-فروردين', '02-ارديبهشت', '03-خرداد', '04-تير', '05-مرداد ', '06- شهريور ',
                            '07-مهر', '08-آبان', '09-آذر', '10-دي', '11-بهمن', '12-اسفند'])[p_month] END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotMonthLabel(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotMonthLabel IS
    'A month number''s label in the payroll analytic report. Read by its pivot sources.';
