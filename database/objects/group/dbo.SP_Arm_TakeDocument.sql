-- The edit mark of a group-ledger voucher of the session's company group: p_take true takes it in one
-- conditional update when it is free, this session's, or left by a session that ended, with a session
-- advisory lock that shows it alive, and returns null; otherwise returns the refusal naming the holder.
-- Only a user who may edit or delete vouchers takes one, only of a voucher the user sees and with no
-- inactive code on a line (dbo.Fun_Arm_InactiveCode). p_take false
-- frees every mark this session holds in the company's group (leaving the window).
CREATE OR REPLACE FUNCTION dbo.SP_Arm_TakeDocument(p_company integer, p_doc_company integer, p_recno integer,
                                                   p_take boolean)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_mark record;
    v_refusal text;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    IF NOT p_take THEN
        FOR v_mark IN UPDATE Tbl_Arm_HeadDocumentAccounting h SET isbusy = 0, BusyPid = NULL
                       WHERE h.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company)) AND h.BusyPid = pg_backend_pid()
                      RETURNING h.Company, h.RecNo LOOP
            WHILE pg_advisory_unlock(dbo.Fun_Arm_BusyKey(v_mark.Company), v_mark.RecNo) LOOP
            END LOOP;
        END LOOP;
        RETURN NULL;
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND NOT (Main.Fun_HasRight(456) OR Main.Fun_HasRight(457)) THEN
        RETURN 'شما مجوز دسترسی به این قسمت را ندارید';
    END IF;
    IF NOT p_doc_company = ANY (dbo.Fun_Arm_GroupCompanies(p_company)) OR NOT EXISTS (
           SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
            WHERE h.Company = p_doc_company AND h.RecNo = p_recno
              AND dbo.Fun_Arm_DocumentVisible(h.Company, h.RNArm, h.IssuantID)) THEN
        RETURN 'سند مورد نظر یافت نشد';
    END IF;
    -- A voucher with an inactive code is not taken for edit; the holder is named first.
    IF NOT EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
                    WHERE h.Company = p_doc_company AND h.RecNo = p_recno
                      AND dbo.Fun_Arm_BusyHeld(h.Company, h.RecNo, h.BusyPid)) THEN
        v_refusal := dbo.Fun_Arm_InactiveCode(p_doc_company, p_recno);
        IF v_refusal IS NOT NULL THEN
            RETURN v_refusal;
        END IF;
    END IF;
    UPDATE Tbl_Arm_HeadDocumentAccounting h SET isbusy = v_user, BusyPid = pg_backend_pid()
     WHERE h.Company = p_doc_company AND h.RecNo = p_recno
       AND NOT dbo.Fun_Arm_BusyHeld(h.Company, h.RecNo, h.BusyPid);
    IF FOUND THEN
        PERFORM pg_advisory_lock(dbo.Fun_Arm_BusyKey(p_doc_company), p_recno);
        RETURN NULL;
    END IF;
    RETURN dbo.Fun_Arm_BusyHolder((SELECT h.BusyPid FROM Tbl_Arm_HeadDocumentAccounting h
                                    WHERE h.Company = p_doc_company AND h.RecNo = p_recno));
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_TakeDocument(integer, integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_TakeDocument(integer, integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_TakeDocument IS
    'Takes or frees the edit mark of group-ledger vouchers for the session. Called by the group voucher window.';
