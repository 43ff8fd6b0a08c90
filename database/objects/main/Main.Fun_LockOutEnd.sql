-- When the lock-out of a user name in a company ends; null when the name is not locked out. Five failed
-- log-ins of the name within fifteen minutes, with no successful log-in (nor an administrator's release)
-- after them, lock it out until fifteen minutes after the last failure. Read from the log-in's own record
-- of attempts, which no user role may write; p_name_key is the folded name.
CREATE OR REPLACE FUNCTION Main.Fun_LockOutEnd(p_company integer, p_name_key text)
RETURNS timestamptz LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH failures AS (
        SELECT f.AttemptAt
          FROM Main.Tbl_LogInAttempts f
         WHERE f.Company = p_company AND f.NameKey = p_name_key AND NOT f.Succeeded
           AND f.AttemptAt > now() - interval '15 minutes'
           AND NOT EXISTS (SELECT 1
                             FROM Main.Tbl_LogInAttempts s
                            WHERE s.Company = f.Company AND s.NameKey = f.NameKey AND s.Succeeded
                              AND s.AttemptAt > f.AttemptAt))
    SELECT CASE WHEN count(*) >= 5 THEN max(AttemptAt) + interval '15 minutes' END
      FROM failures
$$;
REVOKE ALL ON FUNCTION Main.Fun_LockOutEnd(integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_LockOutEnd IS
    'When the lock-out of a folded user name ends, or null. Called by the lock-out functions.';
