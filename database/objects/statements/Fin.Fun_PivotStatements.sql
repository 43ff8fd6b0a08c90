-- The holding statement report's rows for the pivot: for every statement of the year and period length of
-- the companies in scope, each line of the chosen template root down to the chosen level, with its stored
-- amount (a total for a heading) turned into the report's unit. The choices are the session's request
-- (pg_temp.Tmp_Fin_Reporting, written by the report window); the statements read are only those the
-- reader's row security lets through. The period arguments of the pivot are not used.
CREATE OR REPLACE FUNCTION Fin.Fun_PivotStatements(p_start varchar, p_end varchar)
RETURNS TABLE (CompanyName varchar, GroupName varchar, LineCode text, LineTitle varchar, Lvl integer,
               Value numeric, PrevValue numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    r record;
BEGIN
    IF to_regclass('pg_temp.tmp_fin_reporting') IS NULL THEN
        RAISE EXCEPTION 'گزارش انتخاب نشده است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO r FROM pg_temp.Tmp_Fin_Reporting LIMIT 1;
    RETURN QUERY
    WITH RECURSIVE tree AS (
        SELECT t.RecNo, t.Title, 1 AS Lvl, lpad(t.ListOrder::text, 4, '0') AS Path
          FROM Fin.Tbl_ReportTemplate t WHERE t.RecNo = r.RootNode AND t.isNote = 0
        UNION ALL
        SELECT c.RecNo, c.Title, tree.Lvl + 1, tree.Path || '.' || lpad(c.ListOrder::text, 4, '0')
          FROM Fin.Tbl_ReportTemplate c JOIN tree ON c.RefParent = tree.RecNo
         WHERE c.isNote = 0 AND tree.Lvl <= r.MaxLevel
    )
    SELECT s.CompanyName, s.GroupName, tree.Path, tree.Title::varchar, tree.Lvl,
           d.Value * power(10::numeric, Fin.Fun_UnitDigits(rep.baseType) - Fin.Fun_UnitDigits(r.BaseType)),
           d.PrevValue * power(10::numeric, Fin.Fun_UnitDigits(rep.baseType) - Fin.Fun_UnitDigits(r.BaseType))
      FROM Fin.Fun_ReportScope(r.Companies, r.Groups, r.ByGroup, r.WithParent) s
      JOIN Fin.Tbl_Report rep ON rep.RefMainCompany = s.CompanyKey AND rep.FiscalYear = r.Year
                             AND rep.PeriodType = r.PeriodType
      JOIN Fin.Tbl_ReportItems i ON i.RefReport = rep.RecNo
      JOIN tree ON tree.RecNo = i.RefTemplate
      LEFT JOIN Fin.Tbl_ReportData d ON d.RefReportItem = i.RecNo;
END $$;
GRANT EXECUTE ON FUNCTION Fin.Fun_PivotStatements(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Fin.Fun_PivotStatements IS
    'Rows of the holding statement report (pivot source 4801) for the session''s request.';

-- The ratio report's rows: the ratios the report window worked out with the one evaluator for this
-- session (pg_temp.Tmp_Fin_RatioResult).
CREATE OR REPLACE FUNCTION Fin.Fun_PivotRatios(p_start varchar, p_end varchar)
RETURNS TABLE (CompanyName varchar, GroupName varchar, RatioGroup varchar, Ratio varchar, Value numeric,
               PrevValue numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    IF to_regclass('pg_temp.tmp_fin_ratioresult') IS NULL THEN
        RAISE EXCEPTION 'گزارش انتخاب نشده است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY SELECT x.CompanyName, x.GroupName, x.RatioGroup, x.Ratio, x.Value, x.PrevValue
                   FROM pg_temp.Tmp_Fin_RatioResult x;
END $$;
GRANT EXECUTE ON FUNCTION Fin.Fun_PivotRatios(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Fin.Fun_PivotRatios IS 'Rows of the holding ratio report (pivot source 4802) of this session.';
