-- A stored warehouse document's header, locked for the caller's change: refused when it is gone, when the
-- user may not read its kind, or when another live session holds its edit lock. Goods requests change only
-- through their own functions (Clr.SP_SaveRqstObject and its kin).
CREATE OR REPLACE FUNCTION Clr.Fun_LockedHeader(p_company integer, p_user integer, p_recno integer)
RETURNS Tbl_Clr_HeadDocument LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Tbl_Clr_HeadDocument%ROWTYPE;
    v_holder text;
BEGIN
    SELECT * INTO v_row FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND OR v_row.IndexDocument = 1163 OR (p_user <> 0 AND NOT v_row.IndexDocument = ANY (Clr.Fun_ReadableKinds())) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF Clr.Fun_EditLockHeld(p_company, p_recno, v_row.LockPid) THEN
        SELECT u.UserName INTO v_holder FROM Tbl_Main_DefineUser u
         WHERE u.Company = p_company AND u.UserID = v_row.LockUserID;
        RAISE EXCEPTION '%', 'این سند در حال ویرایش توسط کاربر ' || coalesce(v_holder, '') || ' می باشد'
            USING ERRCODE = 'lock_not_available';
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_LockedHeader(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_LockedHeader IS
    'A warehouse document header locked for a change, refused when gone, unreadable or edit-locked elsewhere. Called by the confirm, cancel and delete functions of warehouse documents.';
