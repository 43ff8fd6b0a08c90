-- The first key of the session advisory lock that shows a session holding voucher edit marks alive (the
-- second is the session's backend process id). One lock a session, whatever it marks: it is never waited
-- for, and a take rolled back leaves nothing that another session's take would wait on.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_BusyKey(p_company integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT hashtext('Tbl_Acc_HeadDocumentAccounting.isBusy|' || p_company)
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_BusyKey IS
    'The advisory-lock key that shows a session holding voucher edit marks alive. Called by dbo.Fun_Acc_MarkHeldElsewhere and dbo.SP_Acc_TakeVoucher.';
