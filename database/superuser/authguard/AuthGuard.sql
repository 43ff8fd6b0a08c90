-- The functions over the server's count of refused passwords, tarvanel_authguard
-- (database/authguard/README.md), for the installation's role alone, whose definers call them:
-- - AuthGuard.Fun_LockedUntil: when the lock-out of a role from the calling session's own client address
--   ends, null while it is not locked (the log-in asks on its connection before the user's own);
-- - AuthGuard.SP_Unlock: ends the lock-out and the count of one of this database's users' roles, from
--   every address (the administrator's release, Main.SP_FreeLogIn); returns how many were ended.
SET LOCAL client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS AuthGuard;
REVOKE ALL ON SCHEMA AuthGuard FROM PUBLIC;
CREATE OR REPLACE FUNCTION AuthGuard.Fun_LockedUntil(p_role text) RETURNS timestamptz
    LANGUAGE C VOLATILE STRICT
    AS 'tarvanel_authguard', 'tarvanel_authguard_locked_until';
COMMENT ON FUNCTION AuthGuard.Fun_LockedUntil(text) IS
    'When a role''s lock-out from this session''s address ends, or null';
CREATE OR REPLACE FUNCTION AuthGuard.SP_Unlock(p_role text) RETURNS integer
    LANGUAGE C VOLATILE STRICT
    AS 'tarvanel_authguard', 'tarvanel_authguard_unlock';
COMMENT ON FUNCTION AuthGuard.SP_Unlock(text) IS 'Ends a users'' role''s lock-out from every address';
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA AuthGuard FROM PUBLIC;
DO $$
DECLARE
    v_owner constant text := (SELECT pg_get_userbyid(d.datdba) FROM pg_database d WHERE d.datname = current_database());
BEGIN
    EXECUTE format('GRANT USAGE ON SCHEMA AuthGuard TO %I', v_owner);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA AuthGuard TO %I', v_owner);
END $$;
