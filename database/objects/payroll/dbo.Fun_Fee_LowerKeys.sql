-- An array of objects with every key in lower case (null gives an empty array), so that a schedule's
-- columns are read whatever case the caller spelt them in.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LowerKeys(p_rows jsonb)
RETURNS jsonb LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(jsonb_agg((SELECT coalesce(jsonb_object_agg(lower(x.k), x.v), '{}'::jsonb)
                                 FROM jsonb_each(CASE jsonb_typeof(e) WHEN 'object' THEN e ELSE '{}'::jsonb END) AS x(k, v))
                              ORDER BY n), '[]'::jsonb)
      FROM jsonb_array_elements(CASE jsonb_typeof(p_rows) WHEN 'array' THEN p_rows ELSE '[]'::jsonb END)
           WITH ORDINALITY AS a(e, n)
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_LowerKeys IS
    'Objects with their keys in lower case. Called by dbo.SP_Fee_SaveRequestLoan and dbo.SP_Fee_SaveRequestComIns.';
