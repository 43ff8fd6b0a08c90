-- The edit lock of a warehouse document, taken only with the kind's edit right, on a document whose issuer
-- the user may edit for.
-- p_take true: one conditional update takes it for this session when it is free, already this session's, or held by a session that is gone (Clr.Fun_EditLockHeld), and
-- returns null; otherwise returns the refusal naming the holder. With it the session takes a session
-- advisory lock that shows it alive. p_take false: frees this session's lock.
CREATE OR REPLACE FUNCTION Clr.SP_LockDocument(p_recno integer, p_take boolean, p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_key integer := Clr.Fun_EditLockKey(v_actor.Company);
    v_holder text;
BEGIN
    IF NOT p_take THEN
        UPDATE Tbl_Clr_HeadDocument h SET LockPid = NULL, LockUserID = NULL
         WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND h.LockPid = pg_backend_pid();
        WHILE pg_advisory_unlock(v_key, p_recno) LOOP
        END LOOP;
        RETURN NULL;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = v_actor.Company AND h.RecNo = p_recno
                      AND h.IndexDocument = ANY (CASE WHEN v_actor.UserID = 0 THEN ARRAY[h.IndexDocument]
                                                      ELSE Clr.Fun_ReadableKinds() END)) THEN
        RETURN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.';
    END IF;
    -- The lock is taken to edit: the kind's edit right, whoever issued the document.
    IF v_actor.UserID <> 0 AND NOT coalesce(Main.Fun_HasRight(
           (SELECT r.EditRight FROM Tbl_Clr_HeadDocument h
              JOIN Clr.Tbl_DocumentKindRights r ON r.IndexDocument = h.IndexDocument
             WHERE h.Company = v_actor.Company AND h.RecNo = p_recno)), false) THEN
        RETURN 'کاربر اجازه اين عمل را ندارد';
    END IF;
    -- Another user's document only as the group rights let this user edit that user's documents; one that
    -- another session is editing is reported as such to anyone.
    IF Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID,
                             (SELECT h.IssuantID FROM Tbl_Clr_HeadDocument h
                               WHERE h.Company = v_actor.Company AND h.RecNo = p_recno), 'Edit') THEN
        UPDATE Tbl_Clr_HeadDocument h SET LockPid = pg_backend_pid(), LockUserID = v_actor.UserID
         WHERE h.Company = v_actor.Company AND h.RecNo = p_recno
           AND NOT Clr.Fun_EditLockHeld(h.Company, h.RecNo, h.LockPid);
        IF FOUND THEN
            PERFORM pg_advisory_lock(v_key, p_recno);
            RETURN NULL;
        END IF;
    ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                       WHERE h.Company = v_actor.Company AND h.RecNo = p_recno
                         AND Clr.Fun_EditLockHeld(h.Company, h.RecNo, h.LockPid)) THEN
        RETURN 'شما مجوز دسترسی به این قسمت را ندارید';
    END IF;
    SELECT u.UserName INTO v_holder
      FROM Tbl_Clr_HeadDocument h JOIN Tbl_Main_DefineUser u ON u.Company = h.Company AND u.UserID = h.LockUserID
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
    RETURN 'این سند در حال ویرایش توسط کاربر ' || coalesce(v_holder, '') || ' می باشد';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_LockDocument(integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_LockDocument(integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_LockDocument IS
    'Takes or frees the edit lock of a warehouse document for the session. Called by CellarDocumentsData::fLock and pUnlock.';
