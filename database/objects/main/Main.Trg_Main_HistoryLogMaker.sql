-- The row history: every insert, change and delete of a watched table is recorded by the server itself,
-- with the role that did it and the row as XML (root "tbl", one "row", one element per column in column
-- order, a null column as an element with xsi:nil="true"). SECURITY DEFINER: users' roles may read the
-- history but never write it.
CREATE OR REPLACE FUNCTION Main.Trg_Main_HistoryLogMaker()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r constant jsonb := to_jsonb(CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END);
    xml text;
BEGIN
    SELECT '<tbl xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><row>'
           || string_agg(CASE WHEN r ->> a.attname IS NULL THEN format('<%s xsi:nil="true" />', a.attname)
                              ELSE format('<%s>%s</%s>', a.attname,
                                          replace(replace(replace(r ->> a.attname, '&', '&amp;'), '<', '&lt;'),
                                                  '>', '&gt;'),
                                          a.attname) END,
                         '' ORDER BY a.attnum)
           || '</row></tbl>'
      INTO xml
      FROM pg_attribute a
     WHERE a.attrelid = TG_RELID AND a.attnum > 0 AND NOT a.attisdropped;
    INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, xml_value, TableCompanyId, TableId)
    VALUES (CASE TG_OP WHEN 'INSERT' THEN 1 WHEN 'UPDATE' THEN 2 ELSE 3 END, session_user,
            TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, xml,
            CASE WHEN r ->> 'company' ~ '^-?\d{1,9}$' THEN (r ->> 'company')::integer END,
            CASE WHEN r ->> 'recno' ~ '^-?\d{1,9}$' THEN (r ->> 'recno')::integer END);
    RETURN NULL;
END $$;

-- On every watched table that exists now (Main.SP_Main_WatchHistory is installed before this file).
SELECT Main.SP_Main_WatchHistory();

COMMENT ON FUNCTION Main.Trg_Main_HistoryLogMaker IS
    'Records every insert, change and delete of a watched table in the row history. Run by the Trg_HistoryLogMaker triggers that Main.SP_Main_WatchHistory puts on the watched tables.';
