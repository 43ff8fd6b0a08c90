-- The name of a detail account from its row: the named columns (comma-separated) joined by the separator,
-- empty ones left out; none named gives an empty name.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_FormalName(p_row jsonb, p_columns text, p_separator text)
RETURNS text LANGUAGE sql IMMUTABLE SET search_path = dbo, pg_temp AS $$
    SELECT coalesce(string_agg(nullif(btrim(p_row ->> c), ''), p_separator ORDER BY n), '')
      FROM unnest(string_to_array(nullif(p_columns, ''), ',')) WITH ORDINALITY AS t (c, n)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_FormalName(jsonb, text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_FormalName IS
    'A detail account''s name from its row''s name columns. Called by dbo.Trg_Bud_FormalKey.';
