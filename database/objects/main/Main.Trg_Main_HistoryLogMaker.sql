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
    v_rows bigint;
    v_companies bigint;
    v_pair text;
    v_columns text[];
    v_differs text[];
    v_changed boolean[];
    v_image text;
    v_source text;
    v_chunk integer;
    v_company_of text;
    v_recno_of text;
    v_action integer := CASE TG_OP WHEN 'INSERT' THEN 1 WHEN 'UPDATE' THEN 2 ELSE 3 END;
BEGIN
    SELECT array_agg(a.attname::text ORDER BY k.n) INTO v_keys
      FROM pg_index i
     CROSS JOIN unnest(i.indkey::int2[]) WITH ORDINALITY k(attnum, n)
      JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum
     WHERE i.indrelid = TG_RELID AND i.indisprimary;
    -- The company and row number columns, when the table has them, fill the history's own columns (the
    -- company one decides which company's users read the record). %1$s stands for the row.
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
    v_company_of := v_company;
    v_recno_of := v_recno;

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
    SELECT 'jsonb_build_object(' || string_agg(format('%L, %%1$s.%I', k, k), ', ') || ')' INTO v_key_of
      FROM unnest(v_keys) k;

    IF TG_OP = 'UPDATE' THEN
        SELECT string_agg(format('o.%1$I = w.%1$I', k), ' AND ') INTO v_pair FROM unnest(v_keys) k;
        -- The columns the statement changed in any row, compared as their type compares (as text for the
        -- types without an equality of their own); each row's before-image keeps those of them it changed.
        SELECT array_agg(a.attname::text ORDER BY a.attnum),
               array_agg(format(CASE WHEN a.atttypid IN ('json'::regtype, 'xml'::regtype, 'point'::regtype,
                                                         'line'::regtype, 'lseg'::regtype, 'box'::regtype,
                                                         'path'::regtype, 'polygon'::regtype, 'circle'::regtype)
                                     THEN 'o.%1$I::text IS DISTINCT FROM w.%1$I::text'
                                     ELSE 'o.%1$I IS DISTINCT FROM w.%1$I' END, a.attname) ORDER BY a.attnum)
          INTO v_columns, v_differs
          FROM pg_attribute a
         WHERE a.attrelid = TG_RELID AND a.attnum > 0 AND NOT a.attisdropped;
        EXECUTE format('SELECT ARRAY[%1$s], count(*), '
                       'count(DISTINCT %2$s) + max(CASE WHEN %2$s IS NULL THEN 1 ELSE 0 END) '
                       'FROM main_history_new w JOIN main_history_old o ON %3$s',
                       (SELECT string_agg(format('coalesce(bool_or(%s), false)', d), ', ') FROM unnest(v_differs) d),
                       format(v_company, 'w'), v_pair)
            INTO v_changed, v_rows, v_companies;
        SELECT string_agg(format('CASE WHEN %s THEN jsonb_build_object(%L, o.%I) ELSE ''{}''::jsonb END',
                                 v_differs[i], v_columns[i], v_columns[i]), ' || ')
          INTO v_image
          FROM generate_subscripts(v_columns, 1) i
         WHERE v_changed[i];
        -- Old and new rows pair by their key.
        v_source := format('main_history_new w JOIN main_history_old o ON %s', v_pair);
        v_key_of := format(v_key_of, 'w');
        v_image := coalesce(v_image, '''{}''::jsonb');
        v_company := format(v_company, 'w');
        v_recno := format(v_recno, 'w');
        v_chunk := 10000;
    ELSE
        v_source := CASE TG_OP WHEN 'INSERT' THEN 'main_history_new t' ELSE 'main_history_old t' END;
        -- Rows without a company are a company of their own: no user reads them.
        EXECUTE format('SELECT count(*), count(DISTINCT %1$s) + max(CASE WHEN %1$s IS NULL THEN 1 ELSE 0 END) '
                       'FROM %2$s', format(v_company, 't'), v_source)
            INTO v_rows, v_companies;
        v_key_of := format(v_key_of, 't');
        v_image := CASE TG_OP WHEN 'INSERT' THEN NULL ELSE 'jsonb_strip_nulls(to_jsonb(t))' END;
        v_company := format(v_company, 't');
        v_recno := format(v_recno, 't');
        -- An insert's record holds keys only.
        v_chunk := CASE TG_OP WHEN 'INSERT' THEN 100000 ELSE 10000 END;
    END IF;

    -- One record a company (its users read it) and chunk of rows (far below jsonb's limit): the keys of the
    -- rows and, for a change or delete, their before-images in the same order. One aggregate over the rows
    -- as the statement wrote them keeps their order.
    IF v_rows = 0 THEN
        NULL;
    ELSIF v_companies <= 1 AND v_rows <= v_chunk THEN
        EXECUTE format('INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, '
                       'TableCompanyId, TableId) '
                       'SELECT $1, session_user, $2, jsonb_agg(%s), %s, min(%s), CASE WHEN count(*) = 1 THEN min(%s) END '
                       'FROM %s',
                       v_key_of, CASE WHEN v_image IS NULL THEN 'NULL::jsonb' ELSE format('jsonb_agg(%s)', v_image) END,
                       v_company, v_recno,
                       v_source)
            USING v_action, v_table;
    ELSE
        EXECUTE format('INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, '
                       'TableCompanyId, TableId) '
                       'SELECT $1, session_user, $2, jsonb_agg(r.k ORDER BY r.i), %s, r.c, '
                       'CASE WHEN count(*) = 1 THEN min(r.n) END '
                       'FROM (SELECT %s AS k, %s AS v, %s AS c, %s AS n, row_number() OVER () AS i FROM %s) r '
                       'GROUP BY r.c, (r.i - 1) / %s ORDER BY min(r.i)',
                       CASE WHEN v_image IS NULL THEN 'NULL::jsonb' ELSE 'jsonb_agg(r.v ORDER BY r.i)' END,
                       v_key_of, coalesce(v_image, 'NULL::jsonb'), v_company, v_recno, v_source, v_chunk)
            USING v_action, v_table;
    END IF;

    -- Rows whose key a change moved pair up in the order it changed them, which is the order of both
    -- transition tables: a record each, with the key after and before and the whole before-image.
    IF TG_OP <> 'UPDATE' THEN
        RETURN NULL;
    END IF;
    IF v_rows < (SELECT count(*) FROM main_history_new) THEN
        SELECT 'jsonb_build_object(' || string_agg(format('%L, %%1$s.%I', k, k), ', ') || ')' INTO v_key_of
          FROM unnest(v_keys) k;
        EXECUTE format(
            'WITH o AS MATERIALIZED (SELECT t AS r, %1$s AS k, row_number() OVER () AS i FROM main_history_old t), '
            'w AS MATERIALIZED (SELECT t AS r, %1$s AS k, row_number() OVER () AS i FROM main_history_new t), '
            'lo AS (SELECT o.i, row_number() OVER (ORDER BY o.i) AS m FROM o '
            '       WHERE NOT EXISTS (SELECT 1 FROM w WHERE w.k = o.k)), '
            'lw AS (SELECT w.i, row_number() OVER (ORDER BY w.i) AS m FROM w '
            '       WHERE NOT EXISTS (SELECT 1 FROM o WHERE o.k = w.k)) '
            'INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, '
            'TableCompanyId, TableId) '
            'SELECT 2, session_user, $1, jsonb_build_array(w.k, o.k), to_jsonb(o.r), %2$s, %3$s '
            'FROM lw JOIN lo ON lo.m = lw.m JOIN w ON w.i = lw.i JOIN o ON o.i = lo.i ORDER BY lw.i',
            format(v_key_of, 't'), format(v_company_of, '(w.r)'), format(v_recno_of, '(w.r)'))
            USING v_table;
    END IF;
    RETURN NULL;
END $$;

-- On every watched table that exists now (Main.SP_Main_WatchHistory is installed before this file).
SELECT Main.SP_Main_WatchHistory();

COMMENT ON FUNCTION Main.Trg_Main_HistoryLogMaker IS
    'Records every insert, change and delete of a watched table in the row history: an insert statement as one record of its rows'' keys, a changed row as its key and the before-image of its changed columns, a deleted row as its key and whole before-image. Run by the Trg_HistoryLogMaker_Insert, _Update and _Delete triggers that Main.SP_Main_WatchHistory puts on the watched tables.';
