-- The payroll analytic report by its subject area's index (0 the personnel files, 1 decrees, 2 loans,
-- 5 monthly work, 6 payslips, 8 years of service, 9 the bonus, 10 leave: pivot report 7570 + the index):
-- the area's fields named by the caller (row fields, then figures, each a field of the area's catalogue,
-- never an expression) summed by the server over the period, with the grand total. The rights are the area's source's.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_InformationPersonel(p_area integer, p_rows text[], p_values text[],
                                                          p_start varchar, p_end varchar)
RETURNS TABLE (GroupBits integer, Keys text[], Sums numeric[])
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_area IS NULL OR p_area NOT BETWEEN 0 AND 10 THEN
        RAISE EXCEPTION 'گزارش % تعریف نشده است', coalesce(p_area, -1) USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY SELECT s.GroupBits, s.Keys, s.Sums
                   FROM Main.Fun_PivotSums(7570 + p_area, p_rows, '{}', p_values, p_start, p_end) s;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_InformationPersonel(integer, text[], text[], varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_InformationPersonel IS
    'The payroll analytic report''s sums of a subject area by its index. For callers outside the pivot window, such as the reporting service.';
