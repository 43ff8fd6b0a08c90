-- The header of a group-ledger voucher the session's user is about to edit (p_delete false) or delete,
-- locked until the transaction ends; raises when it may not: a voucher of another group or one the user
-- does not see, checked or definitive, of another origin than the window's, of a branch, held by another
-- live session, or of an issuer the group rights do not let the user edit or delete for.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_ChangeableDocument(p_company integer, p_doc_company integer, p_recno integer,
                                                          p_delete boolean)
RETURNS Tbl_Arm_HeadDocumentAccounting LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := coalesce(Main.Fun_SessionUserID(p_company), 0);
    v_head Tbl_Arm_HeadDocumentAccounting;
BEGIN
    SELECT h.* INTO v_head FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = p_doc_company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND OR NOT p_doc_company = ANY (dbo.Fun_Arm_GroupCompanies(p_company))
       OR NOT dbo.Fun_Arm_DocumentVisible(v_head.Company, v_head.RNArm, v_head.IssuantID) THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_head.DocumentStateNo >= 3 THEN
        RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF v_head.BuildID NOT IN (2, 9) THEN
        RAISE EXCEPTION 'سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است'
            USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_head.RNArm, 0) >= 1 THEN
        RAISE EXCEPTION '%', CASE WHEN p_delete THEN 'به علت تعیین شعبه اجازه حذف ندارید'
                                  ELSE 'به علت تعیین شعبه اجازه ویرایش ندارید' END
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF dbo.Fun_Arm_BusyHeld(v_head.Company, v_head.RecNo, v_head.BusyPid) THEN
        RAISE EXCEPTION '%', dbo.Fun_Arm_BusyHolder(v_head.BusyPid) USING ERRCODE = 'lock_not_available';
    END IF;
    IF v_user <> 0 AND p_doc_company = p_company AND v_head.IssuantID IS DISTINCT FROM v_user AND NOT EXISTS (
           SELECT 1 FROM Tbl_Main_GroupUser g
            WHERE g.Company = p_company AND g.UserID = v_user AND g.UserView = v_head.IssuantID AND g.System = 1000
              AND CASE WHEN p_delete THEN g.AccessDelete ELSE g.AccessEdit END = 1) THEN
        RAISE EXCEPTION 'شما مجوز تغییر اسناد این کاربر را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN v_head;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_ChangeableDocument(integer, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_ChangeableDocument IS
    'The locked header of a group-ledger voucher the user may edit or delete, or raises. Called by dbo.SP_Arm_SaveDocument and dbo.SP_Arm_DeleteDocument.';
