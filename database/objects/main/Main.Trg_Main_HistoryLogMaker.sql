-- The row history: every insert, change and delete of a watched table is recorded by the server itself,
-- with the role that did it and the row as XML (root "tbl", one "row", one element per column in column
-- order, a null column as an element with xsi:nil="true"). SECURITY DEFINER: users' roles may read the
-- history but never write it.
CREATE OR REPLACE FUNCTION Main.Trg_Main_HistoryLogMaker()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_xml text;
    v_company text;
    v_recno text;
BEGIN
    -- The row's XML as one expression over the table's columns, each value as JSON gives it as text, so
    -- that one insert records all the rows the statement changed (the new rows of an insert or update,
    -- the old ones of a delete), in the order they were changed.
    SELECT string_agg(format($f$CASE WHEN (to_jsonb(t.%1$I) #>> '{}') IS NULL THEN %2$L ELSE %3$L || replace(replace(replace(to_jsonb(t.%1$I) #>> '{}', '&', '&amp;'), '<', '&lt;'), '>', '&gt;') || %4$L END$f$,
                             a.attname, format('<%s xsi:nil="true" />', a.attname), format('<%s>', a.attname),
                             format('</%s>', a.attname)),
                      ' || ' ORDER BY a.attnum),
           max(CASE WHEN a.attname = 'company' THEN $f$(to_jsonb(t.company) #>> '{}')$f$ END),
           max(CASE WHEN a.attname = 'recno' THEN $f$(to_jsonb(t.recno) #>> '{}')$f$ END)
      INTO v_xml, v_company, v_recno
      FROM pg_attribute a
     WHERE a.attrelid = TG_RELID AND a.attnum > 0 AND NOT a.attisdropped;
    EXECUTE format($f$INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, xml_value, TableCompanyId, TableId)
                      SELECT $1, session_user, $2, %1$L || %2$s || %3$L,
                             CASE WHEN %4$s ~ '^-?\d{1,9}$' THEN (%4$s)::integer END,
                             CASE WHEN %5$s ~ '^-?\d{1,9}$' THEN (%5$s)::integer END
                        FROM Main_History_Rows t$f$,
                   '<tbl xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><row>', v_xml, '</row></tbl>',
                   coalesce(v_company, 'NULL::text'), coalesce(v_recno, 'NULL::text'))
        USING CASE TG_OP WHEN 'INSERT' THEN 1 WHEN 'UPDATE' THEN 2 ELSE 3 END, TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME;
    RETURN NULL;
END $$;

-- On every watched table that exists now (Main.SP_Main_WatchHistory is installed before this file).
SELECT Main.SP_Main_WatchHistory();

COMMENT ON FUNCTION Main.Trg_Main_HistoryLogMaker IS
    'Records every insert, change and delete of a watched table in the row history, a statement''s rows at once. Run by the Trg_HistoryLogMaker_Insert, _Update and _Delete triggers that Main.SP_Main_WatchHistory puts on the watched tables.';
