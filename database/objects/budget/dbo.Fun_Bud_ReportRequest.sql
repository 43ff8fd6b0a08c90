-- The quantity and amount report's request of a kind checked: the fields must be the kind's (Tbl_Bud_ReportField)
-- and the filter an array of {"field": name, "values": [text, ...]} over what the kind filters on
-- (dbo.Fun_Bud_ReportFilterFields). Gives the filter (an empty one for none).
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_ReportRequest(p_kind integer, p_fields text[], p_filter jsonb)
RETURNS jsonb LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
DECLARE
    v_filter jsonb := coalesce(p_filter, '[]');
BEGIN
    IF coalesce(cardinality(p_fields), 0) = 0 OR NOT p_fields <@ ARRAY(
           SELECT r.FieldName::text FROM Tbl_Bud_ReportField r WHERE r.TypeReport = p_kind AND r.Kind = 1) THEN
        RAISE EXCEPTION 'فیلدهای گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF jsonb_typeof(v_filter) <> 'array' OR EXISTS (
           SELECT 1 FROM jsonb_array_elements(v_filter) c
            WHERE jsonb_typeof(c) <> 'object' OR NOT (c ->> 'field') = ANY (dbo.Fun_Bud_ReportFilterFields(p_kind))
               OR jsonb_typeof(c -> 'values') IS DISTINCT FROM 'array') THEN
        RAISE EXCEPTION 'شرط گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN v_filter;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_ReportRequest(integer, text[], jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_ReportRequest IS
    'Checks the fields and filter of the quantity and amount report of a kind. Called by its report functions.';
