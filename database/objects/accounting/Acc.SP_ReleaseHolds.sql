-- Releases a posting run's holds in a module's hold table (p_table: Company, UserID, SessionKey, one row per
-- held row): those of the user's own session, and those of sessions that are gone (they hold nothing;
-- Main.Fun_SessionIsLive). A hold of another live session, also the same user's, stays: only its own run
-- releases it. Executed only by the owner's functions (the modules' builds and releases), which name their
-- own table. Each session's key is asked once, however many rows it holds.
CREATE OR REPLACE FUNCTION Acc.SP_ReleaseHolds(p_table regclass, p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    EXECUTE format('DELETE FROM %1$s l WHERE (l.Company = $1 AND l.UserID = $2 AND l.SessionKey = $3)'
                   ' OR l.SessionKey IN (SELECT k.SessionKey FROM (SELECT DISTINCT SessionKey FROM %1$s) k'
                   ' WHERE NOT Main.Fun_SessionIsLive(k.SessionKey))', p_table)
      USING p_company, p_user, Main.Fun_SessionKey();
END $$;
REVOKE ALL ON FUNCTION Acc.SP_ReleaseHolds(regclass, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_ReleaseHolds IS
    'Releases the session''s own posting holds and those of sessions gone. Called by the builds and releases of Clr, dbo.SP_Buy, dbo.SP_Fee, dbo.SP_Loan and dbo.SP_Ass.';
