-- The row history: every insert, change and delete of a watched table is recorded by the server itself,
-- with the role that did it and the row as jsonb without its null columns (Main.Fun_HistoryXml makes its
-- XML, nulls included, when it is read).
-- SECURITY DEFINER: users' roles may read the history but never write it.
CREATE OR REPLACE FUNCTION Main.Trg_Main_HistoryLogMaker()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- One insert records all the rows the statement changed (the new rows of an insert or update, the old
    -- ones of a delete), in the order they were changed. Each row's jsonb is made once (materialised, or
    -- the planner repeats it for every use) and without nulls: most columns of a document row are null.
    WITH r AS MATERIALIZED (SELECT jsonb_strip_nulls(to_jsonb(t)) AS v FROM Main_History_Rows t)
    INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_value, TableCompanyId, TableId)
    SELECT CASE TG_OP WHEN 'INSERT' THEN 1 WHEN 'UPDATE' THEN 2 ELSE 3 END, session_user,
           TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, r.v,
           CASE WHEN r.v ->> 'company' ~ '^-?\d{1,9}$' THEN (r.v ->> 'company')::integer END,
           CASE WHEN r.v ->> 'recno' ~ '^-?\d{1,9}$' THEN (r.v ->> 'recno')::integer END
      FROM r;
    RETURN NULL;
END $$;

-- On every watched table that exists now (Main.SP_Main_WatchHistory is installed before this file).
SELECT Main.SP_Main_WatchHistory();

COMMENT ON FUNCTION Main.Trg_Main_HistoryLogMaker IS
    'Records every insert, change and delete of a watched table in the row history, a statement''s rows at once, each without its null columns. Run by the Trg_HistoryLogMaker_Insert, _Update and _Delete triggers that Main.SP_Main_WatchHistory puts on the watched tables.';
