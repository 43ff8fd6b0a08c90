-- Whether the database session a key names (Main.Fun_SessionKey: its process number and the moment it
-- first asked) is still connected: its process holds the shared session advisory lock keyed by that key.
-- A session that ended, or crashed, holds nothing, and a later backend given the same process number holds
-- the lock of its own key only, so a hold it did not write looks dead to everyone. A null key (a hold
-- written before holds named their session) is no live session's.
CREATE OR REPLACE FUNCTION Main.Fun_SessionIsLive(p_key varchar)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT p_key IS NOT NULL
       AND EXISTS (SELECT 1 FROM pg_catalog.pg_locks l
                    WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2
                      AND l.classid = hashtext('Main.Fun_SessionKey')::oid AND l.objid = hashtext(p_key)::oid
                      AND l.pid::text = split_part(p_key, '@', 1))
$$;
REVOKE ALL ON FUNCTION Main.Fun_SessionIsLive(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_SessionIsLive(varchar) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_SessionIsLive IS
    'Whether the session a key of Main.Fun_SessionKey names is still connected. Asked by every hold that names its session: the postings of the warehouse, purchases, payroll, loans and assets (Acc.SP_ReleaseHolds and their checks) and the supplementary payslips'' drafts.';
