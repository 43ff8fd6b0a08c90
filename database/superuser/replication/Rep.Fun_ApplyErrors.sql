-- The apply errors that stop the session's company's subscriptions, as the server log has them: the
-- error and the finish LSN of the transaction that failed, which Rep.SP_SkipApplyError takes. Read from
-- the last megabyte of the server's current log file; empty where the server writes no log file of its
-- own (logging_collector off). A one-way subscription is never disabled by an error (a lost connection is
-- none: its worker starts again by itself), so one stands stopped while it counts apply errors and its
-- origin's progress stays short of the failing transaction's end: once that transaction is skipped or
-- applied, the error is gone. A two-way (pglogical) subscription names the failing transaction by its
-- commit's position; it counts as stopped while its worker is down.
CREATE OR REPLACE FUNCTION Rep.Fun_ApplyErrors()
RETURNS TABLE (RecNo integer, SubName text, LoggedAt text, Message text, FinishLsn text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE Main.Fun_SessionCompany() END;
    v_file text := pg_current_logfile('stderr');
    v_size bigint;
    v_text text;
BEGIN
    IF v_file IS NULL THEN
        RETURN;
    END IF;
    IF v_file !~ '^/' THEN
        v_file := current_setting('data_directory') || '/' || v_file;
    END IF;
    v_size := (pg_stat_file(v_file)).size;
    v_text := pg_read_file(v_file, greatest(v_size - 1048576, 0), 1048576);
    RETURN QUERY
    -- The context of the failing change may follow the error's own context on a line of its own. Only a
    -- context whose message (the nearest line of the same process before it that is no detail, hint,
    -- context or statement) is an error counts: pglogical logs each conflict it resolved with one too.
    WITH l AS (SELECT t.n, t.line, substring(t.line FROM '\[(\d+)\] ') AS pid,
                      substring(t.line FROM '\[\d+\] ([A-Z]+):') AS level
                 FROM regexp_split_to_table(v_text, E'\n') WITH ORDINALITY AS t (line, n)),
    ctx AS (SELECT c.n, c.pid, 'pg_' || m[1] AS origin, m[2] AS lsn
              FROM l c, regexp_match(c.line, 'replication origin "pg_(\d+)".*finished at ([0-9A-F]+/[0-9A-F]+)') m
            UNION ALL
            SELECT c.n, c.pid, o.roname, m[1]
              FROM l c, regexp_match(c.line, 'in commit before ([0-9A-F]+/[0-9A-F]+),.*from node replorigin (\d+)') m
              JOIN pg_replication_origin o ON o.roident = m[2]::oid),
    msg AS (SELECT ctx.*, (SELECT e.line FROM l e
                            WHERE e.n < ctx.n AND e.pid = ctx.pid
                              AND e.level NOT IN ('DETAIL', 'HINT', 'CONTEXT', 'STATEMENT')
                            ORDER BY e.n DESC LIMIT 1) AS line
              FROM ctx),
    err AS (SELECT DISTINCT ON (msg.origin) msg.origin, msg.lsn, msg.line
              FROM msg WHERE msg.line LIKE '%ERROR:%' ORDER BY msg.origin, msg.n DESC),
    sub AS (SELECT p.subname::text AS name, 'pg_' || p.oid AS origin FROM pg_subscription p
              JOIN pg_stat_subscription_stats st ON st.subid = p.oid
             WHERE st.apply_error_count > 0
            UNION ALL
            SELECT g.SubName, g.Origin FROM Rep.Fun_PglogicalSubscriptions() g WHERE g.Stopped)
    SELECT s.RecNo, sub.name, substring(err.line FROM '^(\S+ \S+)'),
           substring(err.line FROM 'ERROR:\s+(.*)$'), err.lsn
      FROM err
      JOIN sub ON sub.origin = err.origin
      LEFT JOIN pg_replication_origin_status o ON o.external_id = sub.origin
      JOIN Rep.Tbl_ServerSender s ON v_company IS NULL OR s.Company = v_company
      JOIN Rep.Tbl_DefineServer me ON me.Company = s.Company AND me.Self = 1
     WHERE sub.name = Rep.Fun_SlotName(s.Company, s.PublisherCode, s.ServerCode, me.ServerCode)
       AND coalesce(o.remote_lsn, '0/0') < err.lsn::pg_lsn;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_ApplyErrors() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_ApplyErrors() TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_ApplyErrors IS
    'The errors that stopped the company''s subscriptions, with the failing transaction''s finish LSN, from the server log. Called by the sender window.';
