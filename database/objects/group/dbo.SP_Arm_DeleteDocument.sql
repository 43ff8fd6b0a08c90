-- Deletes a group-ledger voucher of the window company's group with its lines and attachments, in the caller's
-- transaction: right 457, a voucher the user sees, in state 1 or 2, of the window's origins, without a branch,
-- not held by another live session, of an issuer the group rights let the user delete for, with no inactive
-- code on a line (dbo.Fun_Arm_InactiveCode). Everything by the voucher's own
-- company, so a member's voucher leaves nothing behind.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_DeleteDocument(p_company integer, p_doc_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head Tbl_Arm_HeadDocumentAccounting;
    v_refusal text;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 457);
    IF NOT dbo.Fun_Arm_RenumberingLock(p_company, false) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    v_head := dbo.Fun_Arm_ChangeableDocument(p_company, p_doc_company, p_recno, true);
    v_refusal := dbo.Fun_Arm_InactiveCode(p_doc_company, p_recno);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.SP_Arm_DropDocument(p_doc_company, p_recno);
    IF v_head.BusyPid = pg_backend_pid() THEN
        PERFORM pg_advisory_unlock(dbo.Fun_Arm_BusyKey(p_doc_company), p_recno);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_DeleteDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_DeleteDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_DeleteDocument IS
    'Deletes a group-ledger voucher with its lines and attachments in the caller transaction. Called by the group voucher window.';
