-- The apply errors that stopped the session's company's subscriptions, as the server log has them: the
-- error and the finish LSN of the transaction that failed, which Rep.SP_SkipApplyError takes. Read from
-- the last megabyte of the server's current log file; empty where the server writes no log file of its
-- own (logging_collector off).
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
    -- The context of the failing change may follow the error's own context on a line of its own.
    WITH l AS (SELECT t.n, t.line FROM regexp_split_to_table(v_text, E'\n') WITH ORDINALITY AS t (line, n)),
    ctx AS (SELECT c.n, m[1]::oid AS subid, m[2] AS lsn
              FROM l c, regexp_match(c.line, 'replication origin "pg_(\d+)".*finished at ([0-9A-F]+/[0-9A-F]+)') m),
    err AS (SELECT DISTINCT ON (ctx.subid) ctx.subid, ctx.lsn,
                   (SELECT e.line FROM l e WHERE e.n < ctx.n AND e.line LIKE '%ERROR:%'
                     ORDER BY e.n DESC LIMIT 1) AS line
              FROM ctx ORDER BY ctx.subid, ctx.n DESC)
    SELECT s.RecNo, p.subname::text, substring(err.line FROM '^(\S+ \S+)'),
           substring(err.line FROM 'ERROR:\s+(.*)$'), err.lsn
      FROM err
      JOIN pg_subscription p ON p.oid = err.subid AND NOT p.subenabled
      JOIN Rep.Tbl_ServerSender s ON v_company IS NULL OR s.Company = v_company
      JOIN Rep.Tbl_DefineServer me ON me.Company = s.Company AND me.Self = 1
     WHERE p.subname::text = Rep.Fun_SlotName(s.Company, s.PublisherCode, s.ServerCode, me.ServerCode);
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_ApplyErrors() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_ApplyErrors() TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_ApplyErrors IS
    'The errors that stopped the company''s subscriptions, with the failing transaction''s finish LSN, from the server log. Called by the sender window.';
