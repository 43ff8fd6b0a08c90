-- What every ledger's action on received vouchers of auxiliary systems asks first, in the session's own
-- company: the user is the session's, the action is known, its right is held (Issue 572, Save 455,
-- DeleteTemp and Delete 457, Restore 571), and an Issue names one voucher. Raises otherwise.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_RequireStagedAction(p_company integer, p_userid integer, p_action varchar,
                                                          p_keys integer[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_action IS NULL OR p_action NOT IN ('Issue', 'Save', 'DeleteTemp', 'Restore', 'Delete') THEN
        RAISE EXCEPTION 'عملیات نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE p_action WHEN 'Issue' THEN 572 WHEN 'Save' THEN 455
                                                                WHEN 'DeleteTemp' THEN 457 WHEN 'Delete' THEN 457
                                                                WHEN 'Restore' THEN 571 END);
    IF p_action = 'Issue' AND cardinality(p_keys) <> 1 THEN
        RAISE EXCEPTION 'فقط یک سند انتخاب شود' USING ERRCODE = 'invalid_parameter_value';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_RequireStagedAction(integer, integer, varchar, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Acc_RequireStagedAction IS
    'The user, action, right and count checks of an action on received vouchers. Called by the ledgers'' auxiliary-system functions.';
