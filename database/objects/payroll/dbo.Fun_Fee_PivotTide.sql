-- The payroll analytic report's bonus area (pivot report 7579): dbo.Fun_Fee_PivotReserves of its kind.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PivotTide(p_start varchar, p_end varchar)
RETURNS SETOF dbo.Typ_Fee_PivotReserve
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT * FROM dbo.Fun_Fee_PivotReserves('Tide', p_start, p_end)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotTide(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotTide(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotTide IS
    'A reserve area''s rows, a source of the payroll analytic report. Called by Main.Fun_PivotSums.';
