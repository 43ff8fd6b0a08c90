-- The sums of a pivot report for the period: its source's rows grouped by the chosen row and column
-- fields, each chosen figure summed, with the row totals, the column totals and the grand total as grouping
-- sets of the same statement. Fields are taken only from the report's catalogue and reach the statement as
-- quoted identifiers; the source checks the reader's rights and company itself. Each result row carries the
-- grouping bits of its set (row fields first, a bit set where a field is summed over), its keys as texts in
-- the order rows then columns, and its sums in the order of the figures. Filters come as two arrays of
-- the same length, a field of the catalogue and a value it may hold at each position: a row is summed
-- when each field filtered holds one of its values (as text).
DROP FUNCTION IF EXISTS Main.Fun_PivotSums(integer, text[], text[], text[], varchar, varchar);
DROP FUNCTION IF EXISTS Main.Fun_PivotSums(integer, text[], text[], text[], varchar, varchar, text[], text[]);
CREATE FUNCTION Main.Fun_PivotSums(p_report integer, p_rows text[], p_columns text[], p_values text[],
                                   p_start varchar, p_end varchar, p_filter_fields text[] DEFAULT NULL,
                                   p_filter_values text[] DEFAULT NULL)
RETURNS TABLE (GroupBits integer, Keys text[], Sums numeric[])
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_source record;
    v_dims text[] := coalesce(p_rows, '{}') || coalesce(p_columns, '{}');
    v_rows text;
    v_cols text;
    v_sets text[] := '{}';
    v_where text;
BEGIN
    SELECT s.SourceSchema, s.SourceFunction, s.RightNo INTO v_source
      FROM Main.Tbl_Main_PivotSource s WHERE s.NoReport = p_report;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گزارش % تعریف نشده است', p_report USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_source.RightNo IS NOT NULL AND NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(v_source.RightNo) THEN
        RAISE EXCEPTION 'دسترسی به این گزارش وجود ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF cardinality(coalesce(p_values, '{}')) = 0 THEN
        RAISE EXCEPTION 'هیچ مقداری برای جمع انتخاب نشده است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_dims) d
                WHERE NOT EXISTS (SELECT 1 FROM Main.Tbl_Main_PivotField f
                                   WHERE f.NoReport = p_report AND f.FieldName = d AND f.Kind = 1))
       OR EXISTS (SELECT 1 FROM unnest(p_values) v
                   WHERE NOT EXISTS (SELECT 1 FROM Main.Tbl_Main_PivotField f
                                      WHERE f.NoReport = p_report AND f.FieldName = v AND f.Kind = 2)) THEN
        RAISE EXCEPTION 'فیلد انتخاب شده در این گزارش نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF cardinality(coalesce(p_filter_fields, '{}')) <> cardinality(coalesce(p_filter_values, '{}'))
       OR EXISTS (SELECT 1 FROM unnest(p_filter_fields) d
                   WHERE NOT EXISTS (SELECT 1 FROM Main.Tbl_Main_PivotField f
                                      WHERE f.NoReport = p_report AND f.FieldName = d AND f.Kind = 1)) THEN
        RAISE EXCEPTION 'فیلد انتخاب شده در این گزارش نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- The catalogue's own names, the values bound.
    v_where := (SELECT string_agg(format('s.%I::text = ANY (ARRAY(SELECT x.v FROM unnest($3, $4) x(f, v) WHERE x.f = %L))',
                                         lower(d.f), d.f), ' AND ')
                  FROM (SELECT DISTINCT f FROM unnest(p_filter_fields) f) d);
    IF (SELECT count(DISTINCT d) FROM unnest(v_dims) d) <> cardinality(v_dims) THEN
        RAISE EXCEPTION 'هر فیلد یک بار در سطر یا ستون می آید' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_rows := (SELECT string_agg(format('s.%I', lower(d)), ', ' ORDER BY o) FROM unnest(p_rows) WITH ORDINALITY a(d, o));
    v_cols := (SELECT string_agg(format('s.%I', lower(d)), ', ' ORDER BY o) FROM unnest(p_columns) WITH ORDINALITY a(d, o));
    -- The detail cells, the row totals (over the columns), the column totals (over the rows) and the
    -- grand total; a set that repeats another (no row or no column fields) is left out.
    IF v_rows IS NOT NULL AND v_cols IS NOT NULL THEN
        v_sets := ARRAY[format('(%s, %s)', v_rows, v_cols), format('(%s)', v_rows), format('(%s)', v_cols)];
    ELSIF v_rows IS NOT NULL THEN
        v_sets := ARRAY[format('(%s)', v_rows)];
    ELSIF v_cols IS NOT NULL THEN
        v_sets := ARRAY[format('(%s)', v_cols)];
    END IF;
    v_sets := v_sets || '()'::text;
    RETURN QUERY EXECUTE format(
        'SELECT %s, %s, ARRAY[%s]::numeric[] FROM %I.%I($1, $2) s WHERE %s GROUP BY GROUPING SETS (%s)',
        CASE WHEN cardinality(v_dims) = 0 THEN '0'
             ELSE format('grouping(%s)::integer', (SELECT string_agg(format('s.%I', lower(d)), ', ' ORDER BY o)
                                                     FROM unnest(v_dims) WITH ORDINALITY a(d, o))) END,
        CASE WHEN cardinality(v_dims) = 0 THEN '''{}''::text[]'
             ELSE format('ARRAY[%s]::text[]', (SELECT string_agg(format('s.%I::text', lower(d)), ', ' ORDER BY o)
                                                 FROM unnest(v_dims) WITH ORDINALITY a(d, o))) END,
        (SELECT string_agg(format('coalesce(sum(s.%I), 0)', lower(v)), ', ' ORDER BY o)
           FROM unnest(p_values) WITH ORDINALITY a(v, o)),
        v_source.SourceSchema, v_source.SourceFunction, coalesce(v_where, 'true'), array_to_string(v_sets, ', '))
      USING p_start, p_end, coalesce(p_filter_fields, '{}'), coalesce(p_filter_values, '{}');
END $$;
GRANT EXECUTE ON FUNCTION Main.Fun_PivotSums(integer, text[], text[], text[], varchar, varchar, text[], text[])
    TO tarvanel_user;
COMMENT ON FUNCTION Main.Fun_PivotSums IS
    'Grouped sums of a pivot report''s source with row, column and grand totals. Called by PivotModel (base/forms/Unit_Main_Pivot).';
