-- The renumbering lock of a company's vouchers, an advisory lock held until the transaction ends:
-- renumbering takes it alone (Fun_Acc_TakeRenumberingLock), every voucher save shares it. Neither waits, so
-- a save under a running renumbering is refused at once and a second renumbering does not start.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ShareRenumberingLock(p_company integer)
RETURNS boolean LANGUAGE sql VOLATILE AS $$
    SELECT pg_try_advisory_xact_lock_shared(p_company, hashtext('tbl_acc_ha_transaction'))
$$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ShareRenumberingLock(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_ShareRenumberingLock IS
    'Shares the renumbering lock of a company for the transaction; false while a renumbering runs. Called by the voucher saves.';
