-- The months (year x 100 + month) from and to which the payroll analytic report's sources read a period,
-- after its checks: the report's right (757), the area's own right (p_right, null for none) and two valid
-- solar dates in order.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PivotPeriod(p_start varchar, p_end varchar, p_right integer,
                                                   OUT FromMonth integer, OUT ToMonth integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT (Main.Fun_IsInstallationRole()
            OR (Main.Fun_HasRight(757) AND (p_right IS NULL OR Main.Fun_HasRight(p_right)))) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT (coalesce(dbo.Fun_Main_ValidSolarDate(p_start), false)
            AND coalesce(dbo.Fun_Main_ValidSolarDate(p_end), false)) OR p_end COLLATE "C" < p_start THEN
        RAISE EXCEPTION '%', 'محدوده تاريخ گزارش درست نيست.' USING ERRCODE = 'check_violation';
    END IF;
    FromMonth := substr(p_start, 1, 4)::integer * 100 + substr(p_start, 6, 2)::integer;
    ToMonth := substr(p_end, 1, 4)::integer * 100 + substr(p_end, 6, 2)::integer;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotPeriod(varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotPeriod IS
    'The checked months of a payroll analytic report''s period. Read by its pivot sources.';
