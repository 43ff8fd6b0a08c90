-- The caller's database session as a key that no later session takes again: its process number and the
-- time it started (a process number alone is reused).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_SessionKey(p_pid integer DEFAULT pg_backend_pid())
RETURNS varchar LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT (a.pid || '@' || to_char(a.backend_start AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS'))::varchar
      FROM pg_stat_activity a WHERE a.pid = p_pid
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_SessionKey(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_SessionKey(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_SessionKey IS
    'A database session''s key (process and start). Read by the supplementary payslips'' functions.';
