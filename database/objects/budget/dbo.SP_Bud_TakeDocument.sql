-- The edit mark of a budget voucher of the session's company: p_take true takes it for the session's user in
-- one conditional update, when it is free, this session's, or left by a session that ended, and returns
-- null; otherwise returns the refusal (the holder named). Only a user who may edit the voucher takes it.
-- p_take false frees every mark this session holds in the company and the user's marks no live session
-- holds (undo, leaving the window). A voucher whose lines use an inactive account is not taken.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_TakeDocument(p_company integer, p_recno integer, p_take boolean)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_user integer;
    v_inactive text;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN p_take THEN 7114 END);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    IF NOT p_take THEN
        UPDATE Tbl_Bud_HeadDocumentAccounting h SET isbusy = 0, BusyPid = NULL, BusySession = NULL
         WHERE h.Company = p_company
           AND (h.BusySession = v_session
                OR h.isbusy = v_user AND NOT dbo.Fun_Bud_BusyHeld(h.isbusy, h.BusySession));
        RETURN NULL;
    END IF;
    BEGIN
        PERFORM dbo.Fun_Bud_ChangeableDocument(p_company, p_recno, false);
    EXCEPTION WHEN no_data_found OR check_violation OR lock_not_available OR insufficient_privilege THEN
        RETURN SQLERRM;
    END;
    v_inactive := dbo.Fun_Bud_InactiveCode(p_company, p_recno);
    IF v_inactive IS NOT NULL THEN
        RETURN v_inactive;
    END IF;
    UPDATE Tbl_Bud_HeadDocumentAccounting h
       SET isbusy = v_user, BusyPid = pg_backend_pid(), BusySession = v_session
     WHERE h.Company = p_company AND h.RecNo = p_recno
       AND NOT dbo.Fun_Bud_BusyHeld(h.isbusy, h.BusySession);
    IF FOUND THEN
        RETURN NULL;
    END IF;
    RETURN dbo.Fun_Bud_BusyHolder(p_company, (SELECT h.isbusy FROM Tbl_Bud_HeadDocumentAccounting h
                                               WHERE h.Company = p_company AND h.RecNo = p_recno));
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_TakeDocument(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_TakeDocument(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_TakeDocument IS
    'Takes or frees the edit mark of budget vouchers for the session. Called by the budget voucher window.';
