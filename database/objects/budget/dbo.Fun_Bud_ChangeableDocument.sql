-- The header of a budget voucher the session's user is about to edit (p_delete false) or delete, locked
-- until the transaction ends; raises when it may not: a voucher of another company or one the user does not
-- see, reviewed or permanent, issued by another system (a voucher issued from forecasts only by its
-- take-back, which lets the rule 'Bud_ForecastTakeBack' pass), tied to another company's voucher, held by another live session, of a branch the user may not
-- edit or delete in, or of an issuer the group rights do not let the user edit or delete for.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_ChangeableDocument(p_company integer, p_recno integer, p_delete boolean)
RETURNS Tbl_Bud_HeadDocumentAccounting LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := coalesce(Main.Fun_SessionUserID(p_company), 0);
    v_head Tbl_Bud_HeadDocumentAccounting;
BEGIN
    SELECT h.* INTO v_head FROM Tbl_Bud_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND OR NOT dbo.Fun_Bud_DocumentVisible(v_head.Company, v_head.RNArm, v_head.IssuantID) THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_head.DocumentStateNo >= 3 THEN
        RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF v_head.BuildID NOT IN (2, 9)
       AND NOT (v_head.BuildID = 3 AND p_delete AND Main.Fun_RuleSwitchedOff('Bud_ForecastTakeBack')) THEN
        RAISE EXCEPTION 'سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است'
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_head.TransferRecNo IS NOT NULL AND v_head.TransferCompany IS NOT NULL THEN
        RAISE EXCEPTION 'بدلیل  ارتباط سند با اسناد  شرکت های دیگر امکان تغییر سند وجود ندارد!'
            USING ERRCODE = 'check_violation';
    END IF;
    IF dbo.Fun_Bud_BusyHeld(v_head.isbusy, v_head.BusySession) THEN
        RAISE EXCEPTION '%', dbo.Fun_Bud_BusyHolder(p_company, v_head.isbusy) USING ERRCODE = 'lock_not_available';
    END IF;
    IF v_user <> 0 AND coalesce(v_head.RNArm, 0) > 0 AND NOT EXISTS (
           SELECT 1 FROM Tbl_Main_ArmUsers u
            WHERE u.Company = p_company AND u.UserID = v_user AND u.RNArm = v_head.RNArm
              AND CASE WHEN p_delete THEN u.AccessDelete ELSE u.AccessEdit END = 1) THEN
        RAISE EXCEPTION '%', 'کاربر به شعبه "' || coalesce((SELECT a.NameArm FROM Tbl_Main_DefineArm a
                                                               WHERE a.Company = p_company AND a.RecNo = v_head.RNArm), '')
                             || '" دسترسی ' || CASE WHEN p_delete THEN 'حذف' ELSE 'ویرایش' END || '  ندارد.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_user <> 0 AND v_head.IssuantID IS DISTINCT FROM v_user AND NOT EXISTS (
           SELECT 1 FROM Tbl_Main_GroupUser g
            WHERE g.Company = p_company AND g.UserID = v_user AND g.UserView = v_head.IssuantID AND g.System = 1000
              AND CASE WHEN p_delete THEN g.AccessDelete ELSE g.AccessEdit END = 1) THEN
        RAISE EXCEPTION 'شما مجوز تغییر اسناد این کاربر را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN v_head;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_ChangeableDocument(integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Bud_ChangeableDocument IS
    'The locked header of a budget voucher the user may edit or delete, or raises. Called by dbo.SP_Bud_SaveDocument, dbo.SP_Bud_TakeDocument and dbo.SP_Bud_DeleteDocument.';
