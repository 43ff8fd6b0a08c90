-- Every version of a row the history recorded between two moments (either null: unbounded), of the action
-- types asked: a line a row and record, with the row as it stood after the insert or change, or before the
-- delete (row_value, without its null columns), in the order the rows were written.
-- Records that name rows by their keys hold no values for an insert and only the before-image of a change
-- (a change statement's record holds its rows' keys and before-images in one order), so a version is made
-- again backwards from the row's latest state (the live row, or the whole row a delete kept), each later
-- change laying its before-image over it; a delete, or a change that moved the key, starts the row's earlier
-- life from its whole before-image. Records written before the keys hold their row whole.
-- Reads as its caller: a user's role sees its own company's records and reads the live rows through its
-- own rights, so a row it may not read shows its key and what the history kept, nothing more.
CREATE OR REPLACE FUNCTION Main.Fun_HistoryVersions(p_from timestamp, p_to timestamp, p_types integer[])
RETURNS TABLE (id_no bigint, ordinal integer, action_type integer, sql_user varchar, fulldatetime timestamp(3),
               table_name varchar, TableCompanyId integer, TableId integer, row_value jsonb)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_first bigint;
    v_live jsonb := '[]';
    v_rows jsonb;
    v_table text;
    v_relation regclass;
    v_match text;
BEGIN
    -- The rows whose versions are made again, by table: those of inserts and changes in the range.
    SELECT min(e.id_no) INTO v_first FROM Main.Fun_HistoryEntries(p_from, p_to) e WHERE e.row_key IS NOT NULL;
    FOR v_table, v_rows IN
        SELECT e.table_name, jsonb_agg(DISTINCT e.row_key)
          FROM Main.Fun_HistoryEntries(p_from, p_to) e
         WHERE e.row_key IS NOT NULL AND e.action_type IN (1, 2) AND e.action_type = ANY (p_types)
         GROUP BY e.table_name
    LOOP
        v_relation := to_regclass(v_table);
        CONTINUE WHEN v_relation IS NULL;
        SELECT string_agg(format('x.%1$I = p.%1$I', a.attname), ' AND ')
          INTO v_match
          FROM pg_index i
          JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
         WHERE i.indrelid = v_relation AND i.indisprimary;
        CONTINUE WHEN v_match IS NULL OR NOT has_table_privilege(v_relation, 'SELECT');
        EXECUTE format('SELECT coalesce(jsonb_agg(jsonb_build_array(k.k, jsonb_strip_nulls(to_jsonb(x)))), ''[]'') '
                       'FROM jsonb_array_elements($1) k(k) CROSS JOIN LATERAL jsonb_populate_record(NULL::%1$s, k.k) p '
                       'JOIN %1$s x ON %2$s', v_relation, v_match)
            INTO v_rows USING v_rows;
        v_live := v_live || (SELECT coalesce(jsonb_agg(jsonb_build_array(v_table, r.v -> 0, r.v -> 1)), '[]')
                               FROM jsonb_array_elements(v_rows) r(v));
    END LOOP;

    RETURN QUERY
    WITH shown AS (
        SELECT e.* FROM Main.Fun_HistoryEntries(p_from, p_to) e WHERE e.action_type = ANY (p_types)
    ),
    -- Each step of the rows' lives from the range on, a kind each: 'I' where a life began (an insert, or
    -- a change that moved the key, under the new key), 'U' a change with its before-image, 'B' a whole
    -- row (the live row, a delete's before-image, the row a change moved away from the old key).
    steps AS (
        SELECT h.table_name, k.k AS row_key, h.id_no, k.n::integer AS ordinal,
               CASE WHEN h.action_type = 3 OR h.action_type = 2 AND k.n = 2 AND NOT h.statement THEN 'B'
                    WHEN h.action_type = 1 OR NOT h.statement THEN 'I' ELSE 'U' END AS kind,
               CASE WHEN h.statement THEN h.row_value -> (k.n::integer - 1)
                    WHEN h.action_type = 3 OR h.action_type = 2 AND k.n = 2 THEN h.row_value END AS img
          FROM (SELECT g.*, jsonb_typeof(g.row_value) = 'array' AS statement FROM dbo.Tbl_Main_HistoryLog g
                 WHERE g.id_no >= v_first AND g.row_keys IS NOT NULL AND g.action_type IN (1, 2, 3)
                   -- Inserts after the range are passed over: the delete before them starts the earlier life.
                   AND (g.action_type <> 1 OR (p_from IS NULL OR g.fulldatetime >= p_from)
                                              AND (p_to IS NULL OR g.fulldatetime < p_to))) h
         CROSS JOIN LATERAL jsonb_array_elements(h.row_keys) WITH ORDINALITY k(k, n)
        UNION ALL
        SELECT l.v ->> 0, l.v -> 1, 9223372036854775807, 0, 'B', l.v -> 2 FROM jsonb_array_elements(v_live) l(v)
    ),
    lives AS (
        SELECT s.*,
               count(*) FILTER (WHERE s.kind = 'B') OVER w
               + coalesce(count(*) FILTER (WHERE s.kind = 'I')
                              OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS life
          FROM steps s
        WINDOW w AS (PARTITION BY s.table_name, s.row_key ORDER BY s.id_no DESC, s.ordinal DESC)
    ),
    versions AS (
        SELECT l.table_name, l.row_key, l.id_no,
               Main.Agg_HistoryOverlay(l.img) OVER (PARTITION BY l.table_name, l.row_key, l.life
                                                    ORDER BY l.id_no DESC, l.ordinal DESC
                                                    ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS v
          FROM lives l
    )
    SELECT s.id_no, s.ordinal, s.action_type, s.sql_user, s.fulldatetime, s.table_name, s.TableCompanyId,
           s.TableId,
           CASE WHEN s.row_key IS NULL OR s.action_type NOT IN (1, 2) THEN s.row_value
                ELSE jsonb_strip_nulls(s.row_key || coalesce(v.v, '{}')) END
      FROM shown s
      LEFT JOIN versions v ON s.row_key IS NOT NULL AND s.action_type IN (1, 2) AND v.table_name = s.table_name
                          AND v.row_key = s.row_key AND v.id_no = s.id_no
     ORDER BY s.id_no, s.ordinal;
END $$;

GRANT EXECUTE ON FUNCTION Main.Fun_HistoryVersions(timestamp, timestamp, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_HistoryVersions IS
    'Every version of a row the row history recorded between two moments, a line a row and record, with the row as it stood after the insert or change or before the delete. Read by the history window.';
