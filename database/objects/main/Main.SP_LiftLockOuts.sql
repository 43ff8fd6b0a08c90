-- Gives the log-in back to every role the lock-out took it from whose lock has ended (its time is over, a
-- successful log-in or an administrator's release came after the failures); a user made inactive
-- meanwhile stays unable to log in, and the lock of a user who is gone is dropped. Called only by the lock-out's own functions.
CREATE OR REPLACE FUNCTION Main.SP_LiftLockOuts()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_lock record;
BEGIN
    FOR v_lock IN
        SELECT l.Company, l.UserID, u.SQLUserName, u.Active
          FROM Main.Tbl_LogInLocks l
          LEFT JOIN Tbl_Main_DefineUser u ON u.Company = l.Company AND u.UserID = l.UserID
         WHERE Main.Fun_LockOutEnd(l.Company, l.NameKey) IS NULL OR u.UserID IS NULL
           FOR UPDATE OF l SKIP LOCKED
    LOOP
        IF v_lock.Active = 1 AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_lock.SQLUserName) THEN
            EXECUTE format('ALTER ROLE %I LOGIN', v_lock.SQLUserName);
        END IF;
        DELETE FROM Main.Tbl_LogInLocks WHERE Company = v_lock.Company AND UserID = v_lock.UserID;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Main.SP_LiftLockOuts() FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_LiftLockOuts IS
    'Gives ended locks their log-in back. Called by Main.Fun_LoginControlUsers and Main.SP_FreeLogIn.';
