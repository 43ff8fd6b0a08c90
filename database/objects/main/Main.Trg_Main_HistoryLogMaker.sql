-- The row history: every insert, change and delete of a watched table is recorded by the server itself, with
-- the role that did it, at the cost of a statement rather than of a copy of every row. A statement's rows
-- are one record (one a company, whose users alone read it):
-- - an insert's names its rows by their primary keys (row_keys, in the order written) and copies nothing of
--   them: the live row holds the values, and a later change or delete keeps what it replaces;
-- - a change's holds its rows' keys and, in the same order, each row's before-image of the columns it
--   changed (row_value, nulls included); a change that moved a row's key is a record of that row alone, its
--   keys after and before and its whole before-image;
-- - a deleted row is a record of its own (a delete keeps its rows whole, and one large value costs more to
--   write than many small ones): its key (row_keys) and whole before-image without its null columns.
-- A table without a primary key cannot name its rows: a record a row holds it whole, as the history did
-- before (the row after an insert or change, before a delete), and so do the records written before the keys.
-- Main.Fun_HistoryVersions makes every version of a row again from these.
-- A statement of a few rows is recorded through each row's jsonb by SQL planned once for the table; a larger
-- one by SQL made for the table's columns, which costs a planning but no jsonb of its rows.
-- SECURITY DEFINER: users' roles may read the history but never write it.
CREATE OR REPLACE FUNCTION Main.Trg_Main_HistoryLogMaker()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_table text := TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME;
    v_action integer := CASE TG_OP WHEN 'INSERT' THEN 1 WHEN 'UPDATE' THEN 2 ELSE 3 END;
    v_rows bigint;
    v_paired bigint;
    v_keys text[];
    v_key_of text;
    v_company text;
    v_recno text;
    v_companies bigint;
    v_pair text;
    v_columns text[];
    v_differs text[];
    v_changed boolean[];
    v_image text;
    v_source text;
    v_chunk integer;
BEGIN
    -- A save of the installation role's own that writes its inserts' or changes' record itself lets the
    -- trigger pass for its statement (the rule RowHistory.<schema>.<table>, Main.SP_SwitchRule).
    IF TG_OP <> 'DELETE' AND Main.Fun_RuleSwitchedOff('RowHistory.' || v_table) THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        SELECT count(*) INTO v_rows FROM main_history_old;
    ELSE
        SELECT count(*) INTO v_rows FROM main_history_new;
    END IF;
    IF v_rows = 0 THEN
        RETURN NULL;
    END IF;
    -- The key columns are the trigger's arguments (Main.SP_Main_WatchHistory reads them from the catalogue
    -- once); a trigger made without them reads the catalogue each statement.
    IF TG_NARGS > 0 THEN
        v_keys := TG_ARGV;
    ELSE
        SELECT array_agg(a.attname::text ORDER BY k.n) INTO v_keys
          FROM pg_index i
         CROSS JOIN unnest(i.indkey::int2[]) WITH ORDINALITY k(attnum, n)
          JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum
         WHERE i.indrelid = TG_RELID AND i.indisprimary;
    END IF;

    -- The history's company and row number come from the row's own columns of those names, as numbers. Each
    -- row's jsonb is made once (materialised, or the planner repeats it for every use).
    IF v_keys IS NULL THEN
        -- Each row whole, without its null columns.
        IF TG_OP = 'DELETE' THEN
            WITH r AS MATERIALIZED (SELECT jsonb_strip_nulls(to_jsonb(t)) AS j FROM main_history_old t)
            INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_value, TableCompanyId, TableId)
            SELECT 3, session_user, v_table, r.j,
                   CASE WHEN r.j ->> 'company' ~ '^-?\d{1,9}$' THEN (r.j ->> 'company')::integer END,
                   CASE WHEN r.j ->> 'recno' ~ '^-?\d{1,9}$' THEN (r.j ->> 'recno')::integer END
              FROM r;
        ELSE
            WITH r AS MATERIALIZED (SELECT jsonb_strip_nulls(to_jsonb(t)) AS j FROM main_history_new t)
            INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_value, TableCompanyId, TableId)
            SELECT v_action, session_user, v_table, r.j,
                   CASE WHEN r.j ->> 'company' ~ '^-?\d{1,9}$' THEN (r.j ->> 'company')::integer END,
                   CASE WHEN r.j ->> 'recno' ~ '^-?\d{1,9}$' THEN (r.j ->> 'recno')::integer END
              FROM r;
        END IF;
        RETURN NULL;
    END IF;

    -- About a dozen rows is where the jsonb of each row starts to cost more than planning SQL for the
    -- table's columns (bench_history: one and five rows against 500).
    IF v_rows <= 12 THEN
        -- A few rows: their keys and images from their jsonb. A row without a company is a company of its
        -- own, which no user reads. An insert into a table keyed by its company and a number, as nearly
        -- every watched table is, names its rows by those columns themselves: the jsonb of a whole row costs
        -- some 17 us (a voucher line), the same record. Each table's trigger plans its own statements, so
        -- the columns named are its own. (The trigger's arguments are an array from 0: compared as text.)
        IF TG_OP = 'INSERT' AND array_to_string(v_keys, ' ') = 'company recno' THEN
            INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, TableCompanyId, TableId)
            SELECT 1, session_user, v_table,
                   jsonb_agg(jsonb_build_object('company', x.Company, 'recno', x.RecNo) ORDER BY x.i),
                   CASE WHEN x.Company::text ~ '^-?\d{1,9}$' THEN x.Company::text::integer END,
                   CASE WHEN count(*) = 1 THEN min(CASE WHEN x.RecNo::text ~ '^-?\d{1,9}$'
                                                        THEN x.RecNo::text::integer END) END
              FROM (SELECT t.Company, t.RecNo, row_number() OVER () AS i FROM main_history_new t) x
             GROUP BY 5 ORDER BY min(x.i);
        ELSIF TG_OP = 'INSERT' AND array_to_string(v_keys, ' ') = 'company drecno'
              AND NOT EXISTS (SELECT 1 FROM pg_attribute a
                               WHERE a.attrelid = TG_RELID AND a.attname = 'recno' AND NOT a.attisdropped) THEN
            INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, TableCompanyId, TableId)
            SELECT 1, session_user, v_table,
                   jsonb_agg(jsonb_build_object('company', x.Company, 'drecno', x.DRecNo) ORDER BY x.i),
                   CASE WHEN x.Company::text ~ '^-?\d{1,9}$' THEN x.Company::text::integer END, NULL::integer
              FROM (SELECT t.Company, t.DRecNo, row_number() OVER () AS i FROM main_history_new t) x
             GROUP BY 5 ORDER BY min(x.i);
        ELSIF TG_OP = 'INSERT' THEN
            WITH x AS MATERIALIZED (SELECT to_jsonb(t) AS j, row_number() OVER () AS i FROM main_history_new t)
            INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, TableCompanyId, TableId)
            SELECT 1, session_user, v_table,
                   jsonb_agg((SELECT jsonb_object_agg(c.c, x.j -> c.c) FROM unnest(v_keys) c(c)) ORDER BY x.i),
                   CASE WHEN x.j ->> 'company' ~ '^-?\d{1,9}$' THEN (x.j ->> 'company')::integer END,
                   CASE WHEN count(*) = 1 THEN min(CASE WHEN x.j ->> 'recno' ~ '^-?\d{1,9}$'
                                                        THEN (x.j ->> 'recno')::integer END) END
              FROM x
             GROUP BY 5 ORDER BY min(x.i);
        ELSIF TG_OP = 'DELETE' THEN
            -- A record a row: a delete keeps the rows whole, and one large value costs more than many.
            WITH x AS MATERIALIZED (SELECT to_jsonb(t) AS j FROM main_history_old t)
            INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, TableCompanyId,
                                             TableId)
            SELECT 3, session_user, v_table,
                   jsonb_build_array((SELECT jsonb_object_agg(c.c, x.j -> c.c) FROM unnest(v_keys) c(c))),
                   jsonb_strip_nulls(x.j),
                   CASE WHEN x.j ->> 'company' ~ '^-?\d{1,9}$' THEN (x.j ->> 'company')::integer END,
                   CASE WHEN x.j ->> 'recno' ~ '^-?\d{1,9}$' THEN (x.j ->> 'recno')::integer END
              FROM x;
        ELSE
            -- Old and new rows pair by their key; a before-image keeps the columns the change gave another
            -- value.
            WITH wj AS MATERIALIZED (SELECT to_jsonb(t) AS j, row_number() OVER () AS i FROM main_history_new t),
            oj AS MATERIALIZED (SELECT to_jsonb(t) AS j FROM main_history_old t),
            w AS MATERIALIZED (SELECT wj.j, wj.i, (SELECT jsonb_object_agg(c.c, wj.j -> c.c) FROM unnest(v_keys) c(c)) AS k,
                                      CASE WHEN wj.j ->> 'company' ~ '^-?\d{1,9}$'
                                           THEN (wj.j ->> 'company')::integer END AS c
                                 FROM wj),
            o AS MATERIALIZED (SELECT oj.j, (SELECT jsonb_object_agg(c.c, oj.j -> c.c) FROM unnest(v_keys) c(c)) AS k
                                 FROM oj),
            written AS (
                INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value,
                                                 TableCompanyId, TableId)
                SELECT 2, session_user, v_table, jsonb_agg(w.k ORDER BY w.i),
                       jsonb_agg((SELECT coalesce(jsonb_object_agg(e.key, e.value), '{}') FROM jsonb_each(o.j) e
                                   WHERE e.value IS DISTINCT FROM w.j -> e.key) ORDER BY w.i),
                       w.c,
                       CASE WHEN count(*) = 1 THEN min(CASE WHEN w.j ->> 'recno' ~ '^-?\d{1,9}$'
                                                            THEN (w.j ->> 'recno')::integer END) END
                  FROM w JOIN o ON o.k = w.k
                 GROUP BY w.c ORDER BY min(w.i)
                RETURNING jsonb_array_length(row_keys) AS n)
            SELECT coalesce(sum(n), 0) INTO v_paired FROM written;
        END IF;
    ELSE
        -- Many rows: SQL for the table's columns. %1$s stands for the row.
        SELECT 'jsonb_build_object(' || string_agg(format('%L, %%1$s.%I', k, k), ', ') || ')' INTO v_key_of
          FROM unnest(v_keys) k;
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
                           (SELECT string_agg(format('coalesce(bool_or(%s), false)', d), ', ')
                              FROM unnest(v_differs) d),
                           format(v_company, 'w'), v_pair)
                INTO v_changed, v_paired, v_companies;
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
        ELSIF TG_OP = 'DELETE' THEN
            -- A record a row, as for a few.
            EXECUTE format('INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, '
                           'row_value, TableCompanyId, TableId) '
                           'SELECT 3, session_user, $1, jsonb_build_array(%s), jsonb_strip_nulls(to_jsonb(t)), '
                           '%s, %s FROM main_history_old t',
                           format(v_key_of, 't'), format(v_company, 't'), format(v_recno, 't'))
                USING v_table;
            RETURN NULL;
        ELSE
            v_source := 'main_history_new t';
            EXECUTE format('SELECT count(*), count(DISTINCT %1$s) + max(CASE WHEN %1$s IS NULL THEN 1 ELSE 0 END) '
                           'FROM %2$s', format(v_company, 't'), v_source)
                INTO v_paired, v_companies;
            v_key_of := format(v_key_of, 't');
            v_image := NULL;
            v_company := format(v_company, 't');
            v_recno := format(v_recno, 't');
            -- An insert's record holds keys only.
            v_chunk := 100000;
        END IF;
        -- At most a chunk of rows a record, far below jsonb's limit. One aggregate over the rows as the
        -- statement wrote them keeps their order.
        IF v_paired = 0 THEN
            NULL;
        ELSIF v_companies <= 1 AND v_paired <= v_chunk THEN
            EXECUTE format('INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, '
                           'TableCompanyId, TableId) '
                           'SELECT $1, session_user, $2, jsonb_agg(%s), %s, min(%s), '
                           'CASE WHEN count(*) = 1 THEN min(%s) END FROM %s',
                           v_key_of,
                           CASE WHEN v_image IS NULL THEN 'NULL::jsonb' ELSE format('jsonb_agg(%s)', v_image) END,
                           v_company, v_recno, v_source)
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
    END IF;

    -- Rows whose key a change moved pair up in the order it changed them, which is the order of both
    -- transition tables: a record each, with the key after and before and the whole before-image.
    IF TG_OP = 'UPDATE' AND v_paired < v_rows THEN
        WITH o AS MATERIALIZED (
            SELECT x.j, x.i, (SELECT jsonb_object_agg(c.c, x.j -> c.c) FROM unnest(v_keys) c(c)) AS k
              FROM (SELECT to_jsonb(t) AS j, row_number() OVER () AS i FROM main_history_old t) x),
        w AS MATERIALIZED (
            SELECT x.j, x.i, (SELECT jsonb_object_agg(c.c, x.j -> c.c) FROM unnest(v_keys) c(c)) AS k
              FROM (SELECT to_jsonb(t) AS j, row_number() OVER () AS i FROM main_history_new t) x),
        lo AS (SELECT o.*, row_number() OVER (ORDER BY o.i) AS m FROM o
                WHERE NOT EXISTS (SELECT 1 FROM w WHERE w.k = o.k)),
        lw AS (SELECT w.*, row_number() OVER (ORDER BY w.i) AS m FROM w
                WHERE NOT EXISTS (SELECT 1 FROM o WHERE o.k = w.k))
        INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, row_value, TableCompanyId,
                                         TableId)
        SELECT 2, session_user, v_table, jsonb_build_array(lw.k, lo.k), lo.j,
               CASE WHEN lw.j ->> 'company' ~ '^-?\d{1,9}$' THEN (lw.j ->> 'company')::integer END,
               CASE WHEN lw.j ->> 'recno' ~ '^-?\d{1,9}$' THEN (lw.j ->> 'recno')::integer END
          FROM lw JOIN lo ON lo.m = lw.m
         ORDER BY lw.i;
    END IF;
    RETURN NULL;
END $$;

-- On every watched table that exists now (Main.SP_Main_WatchHistory is installed before this file).
SELECT Main.SP_Main_WatchHistory();

COMMENT ON FUNCTION Main.Trg_Main_HistoryLogMaker IS
    'Records every insert, change and delete of a watched table in the row history: an insert statement as one record of its rows'' keys, a changed row as its key and the before-image of its changed columns, a deleted row as its key and whole before-image. Run by the Trg_HistoryLogMaker_Insert, _Update and _Delete triggers that Main.SP_Main_WatchHistory puts on the watched tables.';
