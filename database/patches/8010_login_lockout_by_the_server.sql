-- The lock-out after refused passwords is the server's own (tarvanel_authguard, database/authguard): it
-- counts what the server refused, per role and client address, and takes nothing from the role. What a
-- client reported no longer counts, and the log-in role, whose password every client holds, may no longer
-- report failures (each of which could make any user's role NOLOGIN) nor write the operation log.
--
-- The roles the old lock-out made NOLOGIN get their log-in back, unless their user was made inactive. An
-- installation role that can no longer change roles leaves them to the administrator (named here).
DO $$
DECLARE
    v_role text;
BEGIN
    FOR v_role IN SELECT u.SQLUserName
                    FROM Main.Tbl_LogInLocks l
                    JOIN Tbl_Main_DefineUser u ON u.Company = l.Company AND u.UserID = l.UserID
                    JOIN pg_roles r ON r.rolname = u.SQLUserName
                   WHERE u.Active = 1 AND NOT r.rolcanlogin LOOP
        BEGIN
            EXECUTE format('ALTER ROLE %I LOGIN', v_role);
        EXCEPTION WHEN insufficient_privilege THEN
            RAISE WARNING 'the role % stays NOLOGIN from the lock-out before: ALTER ROLE % LOGIN as the superuser',
                v_role, quote_ident(v_role);
        END;
    END LOOP;
END $$;
TRUNCATE Main.Tbl_LogInLocks;

DROP FUNCTION IF EXISTS Main.SP_LogInFailed(integer, text);
DROP FUNCTION IF EXISTS Main.SP_LiftLockOuts();
DROP FUNCTION IF EXISTS Main.Fun_LockOutEnd(integer, text);
DELETE FROM Main.Tbl_SchemaObject
 WHERE FileName IN ('objects/main/Main.SP_LogInFailed.sql', 'objects/main/Main.SP_LiftLockOuts.sql',
                    'objects/main/Main.Fun_LockOutEnd.sql');
-- The old lock-out's tables stay, emptied and no longer written, for the earlier patches that name them.
TRUNCATE Main.Tbl_LogInAttempts;

DROP POLICY Pol_LogInRefused ON Tbl_Main_ControlUsers;
REVOKE INSERT ON Tbl_Main_ControlUsers FROM tarvanel_logins;
