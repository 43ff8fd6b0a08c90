-- The row history one line a row and record, between two moments (either null: unbounded): each row a
-- statement's record names, and each row of a record written whole (before the keys, or of a table without
-- a key). row_key is the row's primary key (null in records that hold the whole row), row_value what the
-- record holds of the row (its before-image, or the whole row in records without keys). Reads as its caller, so a user's
-- role sees its own company's records only, as it does the history. No search_path of its own and every
-- name qualified: the server then plans it inside its caller's query, on the moments' index.
CREATE OR REPLACE FUNCTION Main.Fun_HistoryEntries(p_from timestamp, p_to timestamp)
RETURNS TABLE (id_no bigint, ordinal integer, action_type integer, sql_user varchar, fulldatetime timestamp(3),
               table_name varchar, TableCompanyId integer, TableId integer, row_key jsonb, row_value jsonb)
LANGUAGE sql STABLE AS $$
    SELECT h.id_no, coalesce(e.n, 1)::integer, h.action_type, h.sql_user, h.fulldatetime, h.table_name,
           h.TableCompanyId,
           CASE WHEN e.k IS NULL THEN h.TableId
                WHEN e.k ->> 'recno' ~ '^-?\d{1,9}$' THEN (e.k ->> 'recno')::integer END,
           e.k, CASE WHEN pg_catalog.jsonb_typeof(h.row_value) = 'array' THEN h.row_value -> (e.n::integer - 1)
                     ELSE h.row_value END
      FROM dbo.Tbl_Main_HistoryLog h
      LEFT JOIN LATERAL (SELECT x.k, x.n FROM pg_catalog.jsonb_array_elements(h.row_keys) WITH ORDINALITY x(k, n)
                          WHERE h.action_type = 1 OR pg_catalog.jsonb_typeof(h.row_value) = 'array' OR x.n = 1) e
        ON true
     WHERE (p_from IS NULL OR h.fulldatetime >= p_from) AND (p_to IS NULL OR h.fulldatetime < p_to)
$$;

GRANT EXECUTE ON FUNCTION Main.Fun_HistoryEntries(timestamp, timestamp) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_HistoryEntries IS
    'The row history one line a row and record between two moments, each with its row''s key. Read by Main.Fun_HistoryVersions and the user activity report.';
