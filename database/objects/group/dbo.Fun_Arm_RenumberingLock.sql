-- The renumbering lock of a company's tree, an advisory lock until the transaction ends: renumbering takes
-- it alone (p_alone), every save shares it. Neither waits: a save during a renumbering, or a second
-- renumbering, is refused at once.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_RenumberingLock(p_company integer, p_alone boolean)
RETURNS boolean LANGUAGE plpgsql VOLATILE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_root integer := dbo.Fun_Arm_TreeRoot(p_company);
BEGIN
    IF p_alone THEN
        RETURN pg_try_advisory_xact_lock(v_root, hashtext('tbl_arm_ha_transaction'));
    END IF;
    RETURN pg_try_advisory_xact_lock_shared(v_root, hashtext('tbl_arm_ha_transaction'));
END $$;

COMMENT ON FUNCTION dbo.Fun_Arm_RenumberingLock IS
    'Takes the group ledger''s renumbering lock, alone or shared, without waiting. Called by the group ledger''s writers and dbo.SP_Arm_SortDocument.';
