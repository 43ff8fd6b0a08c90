-- The payroll document kind a bonus, years or leave row is posted under (as dbo.Fun_Fee_PayrollRows numbers
-- them): the bonus 3; the years reserve 4, bought back with the month 9, at the end of employment 8, else 5;
-- the leave reserve 6, bought back with the month 10, else 7.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReservePostingKind(p_kind varchar, p_index integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_kind WHEN 'Tide' THEN 3
                       WHEN 'Years' THEN CASE p_index WHEN 0 THEN 4 WHEN 1 THEN 9 WHEN 3 THEN 8 ELSE 5 END
                       ELSE CASE p_index WHEN 0 THEN 6 WHEN 1 THEN 10 ELSE 7 END END
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_ReservePostingKind IS
    'The payroll document kind of a bonus, years or leave row. For the reserves'' writers.';
