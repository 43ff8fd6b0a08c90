-- The edit mark of a voucher (isBusy, the user; BusyPid, the session), taken in one conditional update
-- when the voucher is free, already this session's, or held by a session that ended (a client that ended
-- without releasing it), with a session advisory lock that shows it alive. Returns the holder's user name
-- when another live session holds it (another user's, or the same user's other one), else null (the mark
-- is this session's). Only the user's own mark is taken: the user comes from the session.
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
    UPDATE Tbl_Acc_HeadDocumentAccounting h SET isBusy = p_userid, BusyPid = pg_backend_pid()
     WHERE h.Company = p_company AND h.RecNo = p_recno
       AND NOT dbo.Fun_Acc_MarkHeldElsewhere(h.Company, h.BusyPid);
    IF FOUND THEN
        -- The lock no other session ever takes (the key is this backend's): it cannot wait.
        IF NOT EXISTS (
               SELECT 1 FROM pg_locks l
                WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.objsubid = 2
                  AND l.classid = dbo.Fun_Acc_BusyKey(p_company)::oid AND l.objid = pg_backend_pid()::oid) THEN
            PERFORM pg_try_advisory_lock(dbo.Fun_Acc_BusyKey(p_company), pg_backend_pid());
        END IF;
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
    'Takes the edit mark of a voucher for the session; returns the holder''s name when another live session holds it. Called by the voucher entry.';
