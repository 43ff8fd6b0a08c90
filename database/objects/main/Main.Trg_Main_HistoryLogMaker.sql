-- The row history: every insert, change and delete of a watched table is recorded by the server itself, with
-- the role that did it, at the cost of a statement rather than of a copy of every row:
-- - an insert statement is one record naming its rows by their primary keys (row_keys, in the order they
--   were written); the live row holds the values, and a later change or delete keeps what it replaces;
-- - a changed row is a record of its key (row_keys) and its before-image of the changed columns only
--   (row_value, nulls included); a change that moved the row's key keeps the whole before-image and the old
--   key second in row_keys;
-- - a deleted row is a record of its key and its whole before-image without its null columns.
-- A table without a primary key cannot name its rows: it records each row whole, as the history did before
-- (the row after an insert or change, before a delete), and so do the records written before the keys.
-- Main.Fun_HistoryVersions makes every version of a row again from these.
-- SECURITY DEFINER: users' roles may read the history but never write it.
CREATE OR REPLACE FUNCTION Main.Trg_Main_HistoryLogMaker()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_table text := TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME;
    v_keys text[];
    v_key_of text;
    v_company text;
    v_recno text;
    v_same text;
    v_action integer := CASE TG_OP WHEN 'INSERT' THEN 1 WHEN 'UPDATE' THEN 2 ELSE 3 END;
BEGIN
    SELECT array_agg(a.attname::text ORDER BY k.n) INTO v_keys
      FROM pg_index i
     CROSS JOIN unnest(i.indkey::int2[]) WITH ORDINALITY k(attnum, n)
      JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum
     WHERE i.indrelid = TG_RELID AND i.indisprimary;
    -- The company and row number columns, when the table has them, fill the history's own columns (the
    -- company one decides which company's users read the record).
    SELECT max(CASE WHEN a.attname = 'company' THEN
                   CASE WHEN a.atttypid IN ('smallint'::regtype, 'integer'::regtype) THEN '(%1$s.company)::integer'
                        ELSE 'CASE WHEN (%1$s.company)::text ~ ''^-?\d{1,9}$'' THEN (%1$s.company)::text::integer END'
                   END END),
           max(CASE WHEN a.attname = 'recno' THEN
                   CASE WHEN a.atttypid IN ('smallint'::regtype, 'integer'::regtype) THEN '(%1$s.recno)::integer'
                        ELSE 'CASE WHEN (%1$s.recno)::text ~ ''^-?\d{1,9}$'' THEN (%1$s.recno)::text::integer END'
                   END END)
      INTO v_company, v_recno
      FROM pg_attribute a
     WHERE a.attrelid = TG_RELID AND a.attname IN ('company', 'recno') AND a.attnum > 0 AND NOT a.attisdropped;
    v_company := coalesce(v_company, 'NULL::integer');
    v_recno := coalesce(v_recno, 'NULL::integer');

    IF v_keys IS NULL THEN
        -- Each row whole, without its null columns; made once (materialised, or the planner repeats it).
        EXECUTE format('WITH r AS MATERIALIZED (SELECT jsonb_strip_nulls(to_jsonb(t)) AS v, %s AS c, %s AS n '
                       'FROM %I t) '
                       'INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_value, '
                       'TableCompanyId, TableId) SELECT $1, session_user, $2, r.v, r.c, r.n FROM r',
                       format(v_company, 't'), format(v_recno, 't'),
                       CASE TG_OP WHEN 'DELETE' THEN 'main_history_old' ELSE 'main_history_new' END)
            USING v_action, v_table;
        RETURN NULL;
    END IF;

    -- The key of a row as a jsonb object, %1$s standing for the row.
    SELECT 'jsonb_build_object(' || string_agg(format('%L, (%%1$s).%I', k, k), ', ') || ')' INTO v_key_of
      FROM unnest(v_keys) k;

    IF TG_OP = 'INSERT' THEN
        -- One record a company (its users read it) and at most 100,000 keys, far below jsonb's limit.
        EXECUTE format('INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, '
                       'TableCompanyId, TableId) '
                       'SELECT 1, session_user, $1, jsonb_agg(r.k ORDER BY r.i), r.c, '
                       'CASE WHEN count(*) = 1 THEN min(r.n) END '
                       'FROM (SELECT %s AS k, %s AS c, %s AS n, row_number() OVER () AS i '
                       'FROM main_history_new t) r '
                       'GROUP BY r.c, (r.i - 1) / 100000 ORDER BY min(r.i)',
                       format(v_key_of, 't'), format(v_company, 't'), format(v_recno, 't'))
            USING v_table;
    ELSIF TG_OP = 'DELETE' THEN
        EXECUTE format('INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, '
                       'TableCompanyId, TableId) '
                       'SELECT 3, session_user, $1, jsonb_build_array(%s), jsonb_strip_nulls(to_jsonb(t)), %s, %s '
                       'FROM main_history_old t',
                       format(v_key_of, 't'), format(v_company, 't'), format(v_recno, 't'))
            USING v_table;
    ELSE
        -- The columns a change left as they were, named in a list the before-image drops. Types without
        -- an equality of their own are compared as text.
        SELECT 'array_remove(ARRAY[' || string_agg(
                   format(CASE WHEN a.atttypid IN ('json'::regtype, 'xml'::regtype, 'point'::regtype,
                                                   'line'::regtype, 'lseg'::regtype, 'box'::regtype,
                                                   'path'::regtype, 'polygon'::regtype, 'circle'::regtype)
                               THEN 'CASE WHEN (o.r).%1$I::text IS NOT DISTINCT FROM (w.r).%1$I::text THEN %1$L END'
                               ELSE 'CASE WHEN (o.r).%1$I IS NOT DISTINCT FROM (w.r).%1$I THEN %1$L END' END,
                          a.attname::text), ', ' ORDER BY a.attnum) || ']::text[], NULL)'
          INTO v_same
          FROM pg_attribute a
         WHERE a.attrelid = TG_RELID AND a.attnum > 0 AND NOT a.attisdropped;
        -- Old and new rows pair by their key. Rows whose key the statement changed pair up in the order the
        -- statement changed them, which is the order of both transition tables; their before-image is whole.
        EXECUTE format(
            'WITH o AS MATERIALIZED (SELECT t AS r, %1$s AS k, row_number() OVER () AS i FROM main_history_old t), '
            'w AS MATERIALIZED (SELECT t AS r, %2$s AS k, row_number() OVER () AS i FROM main_history_new t), '
            'same AS (SELECT w.i AS wi, o.i AS oi FROM w JOIN o ON o.k = w.k), '
            'lo AS (SELECT o.i, row_number() OVER (ORDER BY o.i) AS m FROM o '
            '       WHERE NOT EXISTS (SELECT 1 FROM same s WHERE s.oi = o.i)), '
            'lw AS (SELECT w.i, row_number() OVER (ORDER BY w.i) AS m FROM w '
            '       WHERE NOT EXISTS (SELECT 1 FROM same s WHERE s.wi = w.i)), '
            'p AS (SELECT wi, oi FROM same UNION ALL SELECT lw.i, lo.i FROM lw JOIN lo ON lo.m = lw.m) '
            'INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, '
            'TableCompanyId, TableId) '
            'SELECT 2, session_user, $1, '
            'CASE WHEN o.k = w.k THEN jsonb_build_array(w.k) ELSE jsonb_build_array(w.k, o.k) END, '
            'CASE WHEN o.k = w.k THEN to_jsonb(o.r) - %3$s ELSE to_jsonb(o.r) END, %4$s, %5$s '
            'FROM p JOIN w ON w.i = p.wi JOIN o ON o.i = p.oi ORDER BY p.wi',
            format(v_key_of, 't'), format(v_key_of, 't'), v_same, format(v_company, '(w.r)'),
            format(v_recno, '(w.r)'))
            USING v_table;
    END IF;
    RETURN NULL;
END $$;

-- On every watched table that exists now (Main.SP_Main_WatchHistory is installed before this file).
SELECT Main.SP_Main_WatchHistory();

COMMENT ON FUNCTION Main.Trg_Main_HistoryLogMaker IS
    'Records every insert, change and delete of a watched table in the row history: an insert statement as one record of its rows'' keys, a changed row as its key and the before-image of its changed columns, a deleted row as its key and whole before-image. Run by the Trg_HistoryLogMaker_Insert, _Update and _Delete triggers that Main.SP_Main_WatchHistory puts on the watched tables.';
