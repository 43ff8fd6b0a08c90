-- A JSON object, or an array of objects, with every key in lower case, so that callers may name the
-- columns in any letter case.
CREATE OR REPLACE FUNCTION Clr.Fun_LowerKeys(p_value jsonb)
RETURNS jsonb LANGUAGE sql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE jsonb_typeof(p_value)
               WHEN 'object' THEN (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}')
                                     FROM jsonb_each(p_value) e)
               WHEN 'array' THEN (SELECT coalesce(jsonb_agg((SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}')
                                                               FROM jsonb_each(CASE jsonb_typeof(x.v) WHEN 'object'
                                                                                    THEN x.v ELSE '{}' END) e)
                                                            ORDER BY x.n), '[]')
                                    FROM jsonb_array_elements(p_value) WITH ORDINALITY AS x(v, n))
               ELSE p_value END
$$;

COMMENT ON FUNCTION Clr.Fun_LowerKeys IS
    'JSON keys in lower case. Called by the item formulas, automatic, contractor and master product functions.';
