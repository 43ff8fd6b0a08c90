-- Takes the renumbering lock of a company alone until the transaction ends (see
-- Fun_Acc_ShareRenumberingLock): false, without waiting, while saves or another renumbering hold it.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_TakeRenumberingLock(p_company integer)
RETURNS boolean LANGUAGE sql VOLATILE AS $$
    SELECT pg_try_advisory_xact_lock(p_company, hashtext('tbl_acc_ha_transaction'))
$$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_TakeRenumberingLock(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_TakeRenumberingLock IS
    'Takes the renumbering lock of a company alone for the transaction; false while saves or another renumbering run. Called by renumbering.';
