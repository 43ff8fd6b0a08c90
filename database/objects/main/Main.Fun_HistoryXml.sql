-- A recorded row as the history window shows it: root "tbl", one "row", one element per column in the
-- table's column order (columns it no longer has last, by name), a null column as an element with
-- xsi:nil="true".
CREATE OR REPLACE FUNCTION Main.Fun_HistoryXml(p_table text, p_row jsonb)
RETURNS text LANGUAGE sql STABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
    SELECT '<tbl xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><row>'
           || coalesce(string_agg(CASE WHEN p_row ->> k.k IS NULL THEN format('<%s xsi:nil="true" />', k.k)
                                       ELSE format('<%s>', k.k)
                                            || replace(replace(replace(p_row ->> k.k, '&', '&amp;'), '<', '&lt;'),
                                                       '>', '&gt;')
                                            || format('</%s>', k.k) END,
                                  '' ORDER BY a.attnum NULLS LAST, k.k), '')
           || '</row></tbl>'
      FROM jsonb_object_keys(p_row) k(k)
      LEFT JOIN pg_attribute a ON a.attrelid = to_regclass(p_table) AND a.attname = k.k AND a.attnum > 0
                               AND NOT a.attisdropped
$$;

GRANT EXECUTE ON FUNCTION Main.Fun_HistoryXml(text, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_HistoryXml IS
    'The XML of a row recorded in the row history (Tbl_Main_HistoryLog.row_value). Read by the history window.';
