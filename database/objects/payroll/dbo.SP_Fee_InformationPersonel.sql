-- The payroll analytic report by its subject area's index (0 the personnel files, 1 decrees, 2 loans, 3 funds,
-- 4 complementary insurance, 5 monthly work, 6 payslips, 7 time sheets, 8 years of service, 9 the bonus,
-- 10 leave: pivot report 7570 + the index):
-- the area's fields named by the caller (row fields, then figures, each a field of the area's catalogue,
-- never an expression) summed by the server over the period, with the grand total; filters as the pivot's,
-- two arrays of fields and their values. The rights are the area's source's.
DROP FUNCTION IF EXISTS dbo.SP_Fee_InformationPersonel(integer, text[], text[], varchar, varchar);
DROP FUNCTION IF EXISTS dbo.SP_Fee_InformationPersonel(integer, text[], text[], varchar, varchar, text[], text[]);
CREATE FUNCTION dbo.SP_Fee_InformationPersonel(p_area integer, p_rows text[], p_values text[], p_start varchar,
                                               p_end varchar, p_filter_fields text[] DEFAULT NULL,
                                               p_filter_values text[] DEFAULT NULL)
RETURNS TABLE (GroupBits integer, Keys text[], Sums numeric[])
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_area IS NULL OR p_area NOT BETWEEN 0 AND 10 THEN
        RAISE EXCEPTION 'گزارش % تعریف نشده است', coalesce(p_area, -1) USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY SELECT s.GroupBits, s.Keys, s.Sums
                   FROM Main.Fun_PivotSums(7570 + p_area, p_rows, '{}', p_values, p_start, p_end, p_filter_fields,
                                           p_filter_values) s;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_InformationPersonel(integer, text[], text[], varchar, varchar, text[], text[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_InformationPersonel IS
    'The payroll analytic report''s sums of a subject area by its index. For callers outside the pivot window, such as the reporting service.';
