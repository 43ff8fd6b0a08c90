-- Minutes a user name must still wait before it may try to log in to the company again; 0 when it may try
-- now. Five failed log-ins of the name within fifteen minutes, with no successful log-in after them, lock
-- it out until fifteen minutes after the last failure. Read from the log-in's own record of attempts,
-- which no user role may write.
CREATE OR REPLACE FUNCTION Main.Fun_LoginControlUsers(p_company integer, p_user_name text)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH failures AS (
        SELECT f.AttemptAt
          FROM Main.Tbl_LogInAttempts f
         WHERE f.Company = p_company AND f.NameKey = Main.Fun_FoldUserName(p_user_name) AND NOT f.Succeeded
           AND f.AttemptAt > now() - interval '15 minutes'
           AND NOT EXISTS (SELECT 1
                             FROM Main.Tbl_LogInAttempts s
                            WHERE s.Company = f.Company AND s.NameKey = f.NameKey AND s.Succeeded
                              AND s.AttemptAt > f.AttemptAt))
    SELECT CASE WHEN count(*) < 5 THEN 0
                ELSE greatest(1, ceil(extract(epoch FROM max(AttemptAt) + interval '15 minutes' - now()) / 60))::integer
           END
      FROM failures
$$;

COMMENT ON FUNCTION Main.Fun_LoginControlUsers IS
    'Minutes a user name must still wait after repeated failed log-ins. Called by the log-in window.';
