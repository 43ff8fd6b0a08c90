-- Whether another live session holds a document's edit lock: the session whose backend the header names
-- still holds the session advisory lock it took with the edit lock (Clr.SP_LockDocument). A holder whose
-- session ended, or a later backend that was given the same process id, holds nothing.
CREATE OR REPLACE FUNCTION Clr.Fun_EditLockHeld(p_company integer, p_recno integer, p_pid integer)
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN p_pid IS NOT NULL AND p_pid <> pg_backend_pid()
       AND EXISTS (SELECT 1 FROM pg_locks l
                    WHERE l.locktype = 'advisory' AND l.pid = p_pid AND l.granted AND l.objsubid = 2
                      AND l.classid = Clr.Fun_EditLockKey(p_company)::oid AND l.objid = p_recno::oid);
END $$;

COMMENT ON FUNCTION Clr.Fun_EditLockHeld IS
    'Whether a live session other than this one holds the edit lock of a warehouse document. Called by Clr.SP_LockDocument and the writers of warehouse documents.';
