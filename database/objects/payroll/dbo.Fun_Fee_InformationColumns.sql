-- The columns of the payroll analytic report's list for a subject area (0 to 10) and the fields chosen,
-- in their order: each a field of the area's catalogue (pivot report 7570 + the area), never an
-- expression. The personnel files, time sheets and the three reserves are headed by the field's caption,
-- the other areas by its name; a figure is a number the list sums.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InformationColumns(p_area integer, p_columns text[])
RETURNS TABLE (Seq integer, FieldName text, Heading text, IsNumber boolean)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_area IS NULL OR p_area NOT BETWEEN 0 AND 10 THEN
        RAISE EXCEPTION 'گزارش % تعریف نشده است', coalesce(p_area, -1) USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(p_columns) c
                WHERE NOT EXISTS (SELECT 1 FROM Main.Tbl_Main_PivotField f
                                   WHERE f.NoReport = 7570 + p_area AND f.FieldName = c)) THEN
        RAISE EXCEPTION 'فیلد انتخاب شده در این گزارش نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF (SELECT count(DISTINCT c) FROM unnest(p_columns) c) <> cardinality(p_columns) THEN
        RAISE EXCEPTION 'هر فیلد یک بار در گزارش می آید' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    SELECT c.o::integer, f.FieldName::text,
           CASE WHEN p_area IN (0, 7, 8, 9, 10) THEN f.Caption ELSE f.FieldName END::text, f.Kind = 2
      FROM unnest(p_columns) WITH ORDINALITY c(n, o)
      JOIN Main.Tbl_Main_PivotField f ON f.NoReport = 7570 + p_area AND f.FieldName = c.n
     ORDER BY c.o;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_InformationColumns(integer, text[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_InformationColumns IS
    'The headings of the payroll analytic report''s list. Read by dbo.SP_Fee_InformationPersonel and the report window.';
