-- The edit mark of a treasury document. p_take true: takes the mark for the session and returns null, or
-- returns the refusal naming the user whose session holds it; taking it twice in one session succeeds.
-- p_take false: frees the session's mark. The mark is a session advisory lock, so it is free as soon as
-- its holder's session is gone, whatever became of the program.
CREATE OR REPLACE FUNCTION Exr.SP_LockDocument(p_company integer, p_recno integer, p_take boolean)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    v_key integer := Exr.Fun_EditMarkKey(p_company);
    v_holder text;
BEGIN
    IF NOT p_take THEN
        WHILE pg_advisory_unlock(v_key, p_recno) LOOP
        END LOOP;
        DELETE FROM Exr.Tbl_DocumentEditor e
         WHERE e.Company = p_company AND e.RecNo = p_recno AND e.Pid = pg_backend_pid();
        RETURN NULL;
    END IF;
    IF pg_try_advisory_lock(v_key, p_recno) THEN
        INSERT INTO Exr.Tbl_DocumentEditor AS e (Company, RecNo, UserID, Pid)
        VALUES (p_company, p_recno, v_user, pg_backend_pid())
        ON CONFLICT (Company, RecNo) DO UPDATE SET UserID = EXCLUDED.UserID, Pid = EXCLUDED.Pid;
        RETURN NULL;
    END IF;
    SELECT u.UserName INTO v_holder
      FROM Exr.Tbl_DocumentEditor e JOIN Tbl_Main_DefineUser u ON u.Company = e.Company AND u.UserID = e.UserID
     WHERE e.Company = p_company AND e.RecNo = p_recno;
    RETURN 'این سند در حال ویرایش توسط کاربر ' || coalesce(v_holder, '') || ' می باشد';
END $$;
REVOKE ALL ON FUNCTION Exr.SP_LockDocument(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_LockDocument(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_LockDocument IS
    'Takes or frees the edit mark of a treasury document for the session. Called by fExrLockDocument.';
