-- A row of the quantity and amount report's sources (p_row, its columns by lower-case name) as the report keeps
-- it: the values of the ticked fields by name, or NULL when the filter (checked by dbo.Fun_Bud_ReportRequest)
-- leaves the row out, every item of it keeping only rows whose field is one of its values.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_ReportRow(p_row jsonb, p_fields text[], p_filter jsonb)
RETURNS jsonb LANGUAGE sql IMMUTABLE SET search_path = dbo, pg_temp AS $$
    SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM jsonb_array_elements(p_filter) c
                                  WHERE (p_row ->> lower(c ->> 'field')) IS NULL
                                     OR NOT (p_row ->> lower(c ->> 'field'))
                                            = ANY (ARRAY(SELECT jsonb_array_elements_text(c -> 'values'))))
                THEN (SELECT jsonb_object_agg(f, p_row ->> lower(f)) FROM unnest(p_fields) f) END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_ReportRow(jsonb, text[], jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_ReportRow IS
    'A source row''s ticked field values, or NULL when the filter leaves it out. Read by the quantity and amount report''s functions.';
