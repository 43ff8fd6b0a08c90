-- The edit mark of a voucher (isBusy), taken in one conditional update: the voucher is free, already the
-- user's, or held by a user who has no live session on this database (a client that ended without
-- releasing it). Returns the holder's user name when another user holds it, else null (the mark is the
-- user's). Only the user's own mark is taken: the user comes from the session.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_TakeVoucher(p_company integer, p_recno integer, p_userid integer)
RETURNS varchar LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_holder integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- Only a user who may edit or delete vouchers marks one.
    IF NOT Main.Fun_IsInstallationRole() AND NOT (Main.Fun_HasRight(456) OR Main.Fun_HasRight(457)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    UPDATE Tbl_Acc_HeadDocumentAccounting h SET isBusy = p_userid
     WHERE h.Company = p_company AND h.RecNo = p_recno
       AND NOT dbo.Fun_Acc_MarkHeldElsewhere(h.Company, h.isBusy, p_userid);
    IF FOUND THEN
        RETURN NULL;
    END IF;
    SELECT h.isBusy INTO v_holder FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN coalesce((SELECT u.UserName FROM Tbl_Main_DefineUser u
                      WHERE u.Company = p_company AND u.UserID = v_holder), v_holder::text);
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_TakeVoucher(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_TakeVoucher(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_TakeVoucher IS
    'Takes the edit mark of a voucher for the session user; returns the holder''s name when another live user holds it. Called by the voucher entry.';
