-- Confirms (p_op 1) or returns (p_op 2) one group-ledger voucher of a subsidiary company (p_company, a
-- company below the session's company in the tree, never itself) for the session's company, in the caller's
-- transaction. Right 11013; the user is the session's (p_user must name it). Confirming issues the voucher
-- as temporary under a branch of the session's company (p_arm; 0 only while that company has no branch),
-- which the user may edit in; returning deletes a temporary voucher not yet confirmed. A voucher checked or
-- definitive, held by another live session, or refused by the ledger's rules (balance and the rest) comes
-- back with its refusal in Error and unchanged. p_company_again is the caller's second copy of p_company.
DROP FUNCTION IF EXISTS Acc.Sp_ManageRecieveDocuments(integer, integer, integer, integer, integer, integer);
CREATE FUNCTION Acc.Sp_ManageRecieveDocuments(p_recno integer, p_company integer, p_company_again integer,
                                              p_user integer, p_arm integer, p_op integer)
RETURNS TABLE (Error text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session integer := Main.Fun_SessionCompany();
    v_user integer;
    v_head Tbl_Arm_HeadDocumentAccounting;
    v_confirmed boolean;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(v_session, 11013);
    v_user := Main.Fun_SessionUserID(v_session);
    IF p_user IS DISTINCT FROM v_user AND NOT Main.Fun_IsInstallationRole() THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_op NOT IN (1, 2) OR p_company_again IS DISTINCT FROM p_company THEN
        RAISE EXCEPTION 'عملیات نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_company IS NULL OR p_company = v_session OR NOT p_company = ANY (dbo.Fun_Arm_GetCompanyChilds(v_session)) THEN
        RAISE EXCEPTION 'شرکت انتخاب شده در گروه شما نیست' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT dbo.Fun_Arm_RenumberingLock(p_company, false) THEN
        RETURN QUERY SELECT 'کاربر دیگری در حال شماره گذاری می باشد'::text;
        RETURN;
    END IF;
    SELECT h.* INTO v_head FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'سند مورد نظر یافت نشد'::text;
        RETURN;
    END IF;
    IF dbo.Fun_Arm_BusyHeld(v_head.Company, v_head.RecNo, v_head.BusyPid) THEN
        RETURN QUERY SELECT 'سند در حال ویرایش توسط کاربر دیگری است'::text;
        RETURN;
    END IF;
    v_confirmed := EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a
                            WHERE a.Company = v_session AND a.RecNo = coalesce(v_head.RNArm, 0));
    IF v_head.DocumentStateNo >= 3 THEN
        RETURN QUERY SELECT 'سند بررسی شده یا دائمی قابل تغییر نیست'::text;
        RETURN;
    END IF;

    IF p_op = 2 THEN
        IF v_head.DocumentStateNo <> 2 OR v_confirmed THEN
            RETURN QUERY SELECT 'فقط سند موقت تایید نشده برگشت داده می شود'::text;
            RETURN;
        END IF;
        PERFORM dbo.SP_Arm_DropDocument(p_company, p_recno);
        RETURN QUERY SELECT ''::text;
        RETURN;
    END IF;

    IF EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = v_session) THEN
        IF coalesce(p_arm, 0) = 0 THEN
            RAISE EXCEPTION 'شعبه نباید خالی باشد' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = v_session AND a.RecNo = p_arm) THEN
            RAISE EXCEPTION 'شعبه انتخاب شده از شرکت جاری نیست' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                        WHERE u.Company = v_session AND u.UserID = v_user AND u.RNArm = p_arm AND u.AccessEdit = 1)
           AND NOT Main.Fun_IsInstallationRole() THEN
            RAISE EXCEPTION 'کاربر به شعبه "%" دسترسی ویرایش  ندارد.',
                (SELECT a.NameArm FROM Tbl_Main_DefineArm a WHERE a.Company = v_session AND a.RecNo = p_arm)
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    ELSIF coalesce(p_arm, 0) <> 0 THEN
        RAISE EXCEPTION 'شعبه انتخاب شده از شرکت جاری نیست' USING ERRCODE = 'check_violation';
    END IF;
    BEGIN
        UPDATE Tbl_Arm_HeadDocumentAccounting h
           SET RNArm = nullif(p_arm, 0), DocumentStateNo = 2
         WHERE h.Company = p_company AND h.RecNo = p_recno;
    EXCEPTION WHEN check_violation OR raise_exception THEN
        RETURN QUERY SELECT SQLERRM::text;
        RETURN;
    END;
    RETURN QUERY SELECT ''::text;
END $$;
REVOKE ALL ON FUNCTION Acc.Sp_ManageRecieveDocuments(integer, integer, integer, integer, integer, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Sp_ManageRecieveDocuments(integer, integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Acc.Sp_ManageRecieveDocuments IS
    'Confirms or returns a subsidiary''s group-ledger voucher. Called by the received vouchers window.';
