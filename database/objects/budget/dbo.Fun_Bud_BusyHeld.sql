-- Whether a live session other than this one holds a budget voucher's edit mark: the session the header
-- names (BusySession, Main.Fun_SessionKey) is still connected. A mark left by a session that ended holds
-- nothing, also while a later backend has its process number.
DROP FUNCTION IF EXISTS dbo.Fun_Bud_BusyHeld(integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_BusyHeld(p_busy integer, p_session varchar)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN coalesce(p_busy, 0) <> 0 AND p_session IS DISTINCT FROM Main.Fun_SessionKey()
       AND Main.Fun_SessionIsLive(p_session);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_BusyHeld(integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Bud_BusyHeld IS
    'Whether another live session holds a budget voucher''s edit mark. Called by the budget ledger''s writers.';
