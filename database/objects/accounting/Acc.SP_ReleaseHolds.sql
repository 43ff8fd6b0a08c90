-- Releases a posting run's holds in a module's hold table (p_table: Company, UserID, Pid, one row per held
-- row): those of the user's own session, and those of sessions that are gone (they hold nothing). A hold of
-- another live session, also the same user's, stays: only its own run releases it. Executed only by the
-- owner's functions (the modules' builds and releases), which name their own table.
CREATE OR REPLACE FUNCTION Acc.SP_ReleaseHolds(p_table regclass, p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    EXECUTE format('DELETE FROM %s l WHERE (l.Company = $1 AND l.UserID = $2 AND l.Pid = pg_backend_pid())'
                   ' OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = l.Pid)', p_table)
      USING p_company, p_user;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_ReleaseHolds(regclass, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_ReleaseHolds IS
    'Releases the session''s own posting holds and those of sessions gone. Called by the builds and releases of Clr and dbo.SP_Buy.';
