-- The depreciation report as the pivot's source (report 3637): each plaque of dbo.Fun_Ass_ReportMonth over
-- the period (at most twelve months from its start's month) with its method, group, title and plaque, the
-- depreciation of each month under that month's own name (Farvardin the period's Farvardin, whatever month
-- the period starts in), the accumulated depreciation before and at the end, the period's sum and the cost.
-- Needs the report's right (3637), asked here too for a direct call; the session's own company.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_PivotDepreciation(p_start varchar, p_end varchar)
RETURNS TABLE (NameValueDep varchar, NameGroup varchar, NameAsset varchar, NoPlaque varchar, Farvardin numeric,
               Ordibehesht numeric, Khordad numeric, Tir numeric, Mordad numeric, Shahrivar numeric, Mehr numeric,
               Aban numeric, Azar numeric, Dey numeric, Bahman numeric, Esfand numeric, StartMonth numeric,
               SumMonth numeric, EndMonth numeric, Total numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_first integer;
BEGIN
    PERFORM Clr.SP_RequireRight(3637);
    IF NOT (dbo.Fun_Main_ValidSolarDate(p_start) AND dbo.Fun_Main_ValidSolarDate(p_end))
       OR p_end COLLATE "C" < p_start
       OR substr(p_end, 1, 4)::integer * 12 + substr(p_end, 6, 2)::integer
          - substr(p_start, 1, 4)::integer * 12 - substr(p_start, 6, 2)::integer >= 12 THEN
        RAISE EXCEPTION '%', 'بازه گزارش استهلاک باید حداکثر دوازده ماه باشد.' USING ERRCODE = 'check_violation';
    END IF;
    v_first := substr(p_start, 6, 2)::integer;
    -- Calendar month c is the period's position ((c - first) mod 12) + 1.
    RETURN QUERY
    SELECT r.NameValueDep, r.NameGroup, r.NameAsset, r.NoPlaque,
           a.m[(13 - v_first) % 12 + 1], a.m[(14 - v_first) % 12 + 1], a.m[(15 - v_first) % 12 + 1],
           a.m[(16 - v_first) % 12 + 1], a.m[(17 - v_first) % 12 + 1], a.m[(18 - v_first) % 12 + 1],
           a.m[(19 - v_first) % 12 + 1], a.m[(20 - v_first) % 12 + 1], a.m[(21 - v_first) % 12 + 1],
           a.m[(22 - v_first) % 12 + 1], a.m[(23 - v_first) % 12 + 1], a.m[(24 - v_first) % 12 + 1],
           r.StartMonth, r.SumMonth, r.EndMonth, r.Total
      FROM dbo.Fun_Ass_ReportMonth(Main.Fun_SessionCompany(), p_start, p_end, 1, 12, 1, 2, 0) r
     CROSS JOIN LATERAL (SELECT ARRAY[r.Month1, r.Month2, r.Month3, r.Month4, r.Month5, r.Month6, r.Month7, r.Month8,
                                      r.Month9, r.Month10, r.Month11, r.Month12] AS m) a;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_PivotDepreciation(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_PivotDepreciation(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_PivotDepreciation IS
    'The depreciation report''s rows with the months under their own names, the pivot''s source of report 3637. Called by Main.Fun_PivotSums for the depreciation report window.';
