-- This database session as a key no later session takes again, for a hold a session writes and a crash
-- must release: its process number and the moment it first asked ('<pid>@<UTC time to the microsecond>'),
-- made once a session and kept in the session's setting tarvanel_session.key, with a shared session
-- advisory lock keyed by it that shows it alive (Main.Fun_SessionIsLive). The backend's start in
-- pg_stat_activity cannot serve: the server shows it to the session's own role only, so neither the
-- installation's definers nor another user could read it for a holder. A key in the setting that this
-- backend's lock does not prove (a rolled-back first ask, a value set by hand) is made afresh.
CREATE OR REPLACE FUNCTION Main.Fun_SessionKey()
RETURNS varchar LANGUAGE plpgsql VOLATILE SET search_path = Main, pg_temp AS $$
DECLARE
    v_key varchar := current_setting('tarvanel_session.key', true);
BEGIN
    IF v_key IS NULL OR split_part(v_key, '@', 1) <> pg_backend_pid()::text OR NOT Main.Fun_SessionIsLive(v_key) THEN
        v_key := pg_backend_pid() || '@' || to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS');
        -- shared: no other session ever waits on it
        PERFORM pg_advisory_lock_shared(hashtext('Main.Fun_SessionKey'), hashtext(v_key));
        PERFORM set_config('tarvanel_session.key', v_key, false);
    END IF;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_SessionKey() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_SessionKey() TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_SessionKey IS
    'The session''s key for holds that name their session (Main.Fun_SessionIsLive tells whether it is live). Written by the posting runs (holds, lists and staged lines) of sales, the warehouse, purchases, payroll, loans and assets and by the supplementary payslips'' drafts.';
