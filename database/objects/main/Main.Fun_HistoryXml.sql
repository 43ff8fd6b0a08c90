-- A recorded row as the history window shows it: root "tbl", one "row", one element per column in the
-- table's column order (columns it no longer has last, by name), a null column as an element with
-- xsi:nil="true". The history keeps no null columns, so a column of the table the row lacks is a null.
CREATE OR REPLACE FUNCTION Main.Fun_HistoryXml(p_table text, p_row jsonb)
RETURNS text LANGUAGE sql STABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
    SELECT '<tbl xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><row>'
           || coalesce(string_agg(CASE WHEN p_row ->> c.k IS NULL THEN format('<%s xsi:nil="true" />', c.k)
                                       ELSE format('<%s>', c.k)
                                            || replace(replace(replace(p_row ->> c.k, '&', '&amp;'), '<', '&lt;'),
                                                       '>', '&gt;')
                                            || format('</%s>', c.k) END,
                                  '' ORDER BY c.n NULLS LAST, c.k), '')
           || '</row></tbl>'
      FROM (SELECT coalesce(a.k, r.k) AS k, a.attnum AS n
              FROM (SELECT a.attname::text AS k, a.attnum FROM pg_attribute a
                     WHERE a.attrelid = to_regclass(p_table) AND a.attnum > 0 AND NOT a.attisdropped) a
              FULL JOIN jsonb_object_keys(p_row) r(k) ON r.k = a.k) c
$$;

GRANT EXECUTE ON FUNCTION Main.Fun_HistoryXml(text, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_HistoryXml IS
    'The XML of a row recorded in the row history (Tbl_Main_HistoryLog.row_value), its null columns included. Read by the history window.';
