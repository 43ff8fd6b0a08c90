-- Takes a treasury document for a change of its articles, in the caller's transaction: the session user must
-- hold the kind's edit right, the document (locked until the transaction ends) must be the company's and not
-- posted, and no other session may hold its edit mark. Result: the acting user.
CREATE OR REPLACE FUNCTION Exr.Fun_LockForArticles(p_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_state integer;
    v_user integer;
BEGIN
    SELECT d.IndexDocument, d.IndexState INTO v_kind, v_state
      FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    v_user := Exr.Fun_ActingUser(p_company, (SELECT r.EditRight FROM Exr.Tbl_DocumentKindRights r
                                              WHERE r.IndexDocument = v_kind));
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Exr.Tbl_DocumentKindRights r WHERE r.IndexDocument = v_kind) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_state > 3 THEN
        RAISE EXCEPTION 'وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT pg_try_advisory_xact_lock(Exr.Fun_EditMarkKey(p_company), p_recno) THEN
        RAISE EXCEPTION 'این سند در حال ویرایش توسط کاربر دیگری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    RETURN v_user;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_LockForArticles(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_LockForArticles IS
    'Checks and locks a treasury document whose articles are to change; returns the acting user. Called by Exr.SP_SaveAccounting and Exr.SP_ManageTempDetailAccounting.';
