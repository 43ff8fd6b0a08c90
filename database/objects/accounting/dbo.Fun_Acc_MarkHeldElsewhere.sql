-- Whether a voucher's edit mark is held by another live session than this one: the session whose backend
-- the header names (BusyPid) still holds the session advisory lock that shows it alive
-- (dbo.SP_Acc_TakeVoucher takes it with its first mark). A mark whose session ended holds nothing, even while
-- its user has other sessions open; a later backend given the same process id holds it only once it takes
-- a mark of its own.
-- PL/pgSQL keeps its plan for the session: every save of a voucher asks.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_MarkHeldElsewhere(integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_MarkHeldElsewhere(p_company integer, p_pid integer)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN p_pid IS NOT NULL AND p_pid <> pg_backend_pid()
       AND EXISTS (SELECT 1 FROM pg_locks l
                    WHERE l.locktype = 'advisory' AND l.pid = p_pid AND l.granted AND l.objsubid = 2
                      AND l.classid = dbo.Fun_Acc_BusyKey(p_company)::oid AND l.objid = p_pid::oid);
END $$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_MarkHeldElsewhere(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_MarkHeldElsewhere IS
    'Whether another live session holds a voucher''s edit mark. Called by dbo.SP_Acc_TakeVoucher, dbo.SP_Acc_SaveDocument, the voucher deletes and Acc.AccountingDocumentSetDocumentStateNo.';
