-- The department allocations' checks of what was spread: a type with a cost (p_columns, the last share
-- column taken) or "سند معتبری برای تسهیم وجود ندارد!", at most six share columns, and receivers whose
-- values do not total 0 (p_unshared: a column found no weight) or the caller's message p_zero.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_RequireShareColumns(p_columns integer, p_unshared boolean, p_zero text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_columns IS NULL THEN
        RAISE EXCEPTION 'سند معتبری برای تسهیم وجود ندارد!' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_columns > 6 THEN
        RAISE EXCEPTION 'حداکثر شش نوع عامل هزینه تسهیم می شود' USING ERRCODE = 'check_violation';
    END IF;
    IF p_unshared THEN
        RAISE EXCEPTION '%', p_zero USING ERRCODE = 'check_violation';
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_RequireShareColumns(integer, boolean, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_RequireShareColumns IS
    'Refuses a department allocation with nothing, too much or no weight to share. Called by the department allocations'' saves.';
