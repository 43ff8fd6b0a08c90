-- Copies a group-ledger voucher of the window company's group into a new note of the window's company,
-- dated p_date and numbered anew (its daily number that of its own date): right 458 besides the save's.
-- Its species, branch and lines come from the copied voucher; a member's lines come through the standard
-- links (dbo.SP_Arm_FetchDocument), and a line with no link to the window's chart refuses the copy.
-- Returns the copy's key and number.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_CopyDocument(p_company integer, p_doc_company integer, p_recno integer,
                                                   p_fiscalyear varchar, p_date varchar)
RETURNS TABLE (RecNo integer, DocumentNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_head Tbl_Arm_HeadDocumentAccounting;
    v_row integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 458);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    PERFORM dbo.SP_Arm_FetchDocument(p_company, p_doc_company, p_recno);
    SELECT h.* INTO v_head FROM Tbl_Arm_HeadDocumentAccounting h WHERE h.Company = p_doc_company AND h.RecNo = p_recno;
    SELECT t.Row INTO v_row FROM Tbl_Arm_AccountingDocumentIssueTemp t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.ChartCompany <> p_company ORDER BY t.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'ردیف % سند به کدینگ استاندارد مرتبط نیست', v_row USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Arm_AccountingDocumentIssueTemp t SET DRecNo = 0, SaveRecord = 1
     WHERE t.Company = p_company AND t.UserID = v_user;
    RETURN QUERY SELECT s.RecNo, s.DocumentNo
                   FROM dbo.SP_Arm_SaveDocument(p_company, 0, 1, p_fiscalyear, p_date, v_head.CodeDocumentSpecies,
                                                NULL, 0, v_head.RNArm) s;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_CopyDocument(integer, integer, integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_CopyDocument(integer, integer, integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_CopyDocument IS
    'Copies a group-ledger voucher into a new note of the window company. Called by the group voucher window.';
