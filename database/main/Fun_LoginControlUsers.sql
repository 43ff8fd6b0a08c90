-- Minutes a user name must still wait before it may try to log in to the company again; 0 when it may try
-- now. Five failed log-ins of the name within fifteen minutes, with no successful log-in after them, lock
-- it out until fifteen minutes after the last failure. Read from the operation log, where a failed log-in
-- keeps the typed name and a successful one the user's name.
CREATE OR REPLACE FUNCTION Main.Fun_LoginControlUsers(p_company integer, p_user_name text)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH failures AS (
        SELECT f.LoggedAt
          FROM Tbl_Main_ControlUsers f
         WHERE f.Company = p_company AND f.Operation = 'اتصال ناموفق'
           AND f.LoggedAt > now() - interval '15 minutes'
           AND lower(btrim(f.Name)) = lower(btrim(p_user_name))
           AND NOT EXISTS (SELECT 1
                             FROM Tbl_Main_ControlUsers s
                            WHERE s.Company = p_company AND s.Operation = 'اتصال به سیستم'
                              AND s.LoggedAt > f.LoggedAt
                              AND lower(btrim(s.UserName)) = lower(btrim(p_user_name))))
    SELECT CASE WHEN count(*) < 5 THEN 0
                ELSE greatest(1, ceil(extract(epoch FROM max(LoggedAt) + interval '15 minutes' - now()) / 60))::integer
           END
      FROM failures
$$;

COMMENT ON FUNCTION Main.Fun_LoginControlUsers IS
    'Minutes a user name must still wait after repeated failed log-ins. Called by the log-in window.';
