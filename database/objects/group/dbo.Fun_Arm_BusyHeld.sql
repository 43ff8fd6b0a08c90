-- Whether a live session other than this one holds the edit mark of a group-ledger voucher: the session
-- the header names still holds the session advisory lock it took with the mark (dbo.SP_Arm_TakeDocument).
-- A holder whose session ended, or a later backend given the same process id, holds nothing.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_BusyHeld(p_company integer, p_recno integer, p_pid integer)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN p_pid IS NOT NULL AND p_pid <> pg_backend_pid()
       AND EXISTS (SELECT 1 FROM pg_locks l
                    WHERE l.locktype = 'advisory' AND l.pid = p_pid AND l.granted AND l.objsubid = 2
                      AND l.classid = dbo.Fun_Arm_BusyKey(p_company)::oid AND l.objid = p_recno::oid);
END $$;

COMMENT ON FUNCTION dbo.Fun_Arm_BusyHeld IS
    'Whether another live session holds a group-ledger voucher''s edit mark. Called by the group ledger''s writers.';
