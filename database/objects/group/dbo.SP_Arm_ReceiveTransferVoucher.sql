-- Writes one voucher of a transfer file into the group ledger of p_company (the session's company) as a
-- note, in the caller's transaction (right 509, and the voucher save's own rights): a new voucher, or the
-- one received before from the same sender voucher, which is replaced only while it is still a note. The
-- sender (server, database, company) is the file's; a file that claims to come from this very company is
-- refused. p_lines (a jsonb array as dbo.Fun_Acc_VoucherLines reads it) carry this company's keys, which the
-- client translated by code; every key is checked here, and the first line that names an account, detail
-- account, cost centre, project or currency this company lacks refuses the voucher with its row. Numbers
-- come from the group's range as for any saved voucher; the sender's state, users, branch, numbers and
-- system mark are not taken. Returns the local voucher and whether it replaced one.
DROP FUNCTION IF EXISTS dbo.SP_Arm_ReceiveTransferVoucher(integer, varchar, varchar, varchar, integer, integer,
                                                          varchar, integer, text, integer, jsonb);
CREATE FUNCTION dbo.SP_Arm_ReceiveTransferVoucher(p_company integer, p_fiscalyear varchar, p_sender_server varchar,
                                                  p_sender_database varchar, p_sender_company integer,
                                                  p_sender_recno integer, p_documentdate varchar, p_species integer,
                                                  p_des text, p_attach integer, p_lines jsonb)
RETURNS TABLE (RecNo integer, Replaced boolean)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_local integer;
    v_state integer;
    v_row integer;
    v_saved integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 509);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    IF coalesce(p_sender_server, '') = '' OR coalesce(p_sender_database, '') = '' OR p_sender_recno IS NULL
       OR (p_sender_database = current_database() AND p_sender_company = p_company) THEN
        RAISE EXCEPTION 'فرستنده فایل انتقال معتبر نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF jsonb_typeof(p_lines) IS DISTINCT FROM 'array' OR jsonb_array_length(p_lines) = 0 THEN
        RAISE EXCEPTION 'سند ردیف ندارد' USING ERRCODE = 'check_violation';
    END IF;
    -- Two receivers of one sender's voucher take turns.
    PERFORM pg_advisory_xact_lock(p_company, hashtext('Tbl_Arm_TransferredDocument:' || p_sender_server || ':'
                                                      || p_sender_database || ':' || p_sender_company || ':'
                                                      || p_sender_recno));
    SELECT t.RefRecNo, h.DocumentStateNo INTO v_local, v_state
      FROM Tbl_Arm_TransferredDocument t
      JOIN Tbl_Arm_HeadDocumentAccounting h ON h.Company = t.Company AND h.RecNo = t.RefRecNo
     WHERE t.Company = p_company AND t.SenderServer = p_sender_server AND t.SenderDatabase = p_sender_database
       AND t.SenderCompany = p_sender_company AND t.SenderRecNo = p_sender_recno;
    IF v_local IS NOT NULL AND v_state <> 1 THEN
        RAISE EXCEPTION 'سند دریافت شده قبلی یادداشت نیست و جایگزین نمی شود' USING ERRCODE = 'check_violation';
    END IF;

    SELECT x."Ordinal" INTO v_row
      FROM dbo.Fun_Acc_VoucherLines(p_lines) x
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = p_company AND m.RecNo = x."RNMoein")
        OR EXISTS (SELECT 1 FROM (VALUES (1, x."RNOther"), (2, x."RNPersona"), (3, x."RNCompany"),
                                         (6, x."RNCredibility"), (7, x."RNAccountBank"), (9, x."RNCellar"),
                                         (10, x."RNAsset"), (11, x."RNCash"), (12, x."RNSaleGroupObject"),
                                         (13, x."RNSaleGroupCustomer"), (8, x."RNValuta")) r(Kind, Key)
                    WHERE r.Key IS NOT NULL
                      AND NOT EXISTS (SELECT 1 FROM dbo.View_Arm_FormalLinks f
                                       WHERE f.Company = p_company AND f.RecNo = r.Key AND f.StateFormal = r.Kind))
        OR (x."RNCostcenter" IS NOT NULL AND NOT EXISTS (
               SELECT 1 FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = x."RNCostcenter"))
        OR (x."RNProject" IS NOT NULL AND NOT EXISTS (
               SELECT 1 FROM Tbl_Acc_DefineProject c WHERE c.Company = p_company AND c.RecNo = x."RNProject"))
        OR coalesce(x."Debtor", 0) < 0 OR coalesce(x."Creditor", 0) < 0
     ORDER BY x."Ordinal" LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'ردیف % سند: حساب یا تفصیلی آن در این شرکت نیست', v_row USING ERRCODE = 'check_violation';
    END IF;

    -- The lines go through the user's scratch lines into the one voucher save.
    DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = v_user;
    INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (
        Company, UserID, ChartCompany, Row, DRecNo, SaveRecord, RNMoein, RNOther, RNPersona, RNCompany,
        RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer,
        RNCostCenter, RNProject, RNValuta, Des, Debtor, Creditor, VDebtor, VCreditor, CurEqualRate, DateDetection,
        NoDetection)
    SELECT p_company, v_user, p_company, x."Ordinal", 0, 1, x."RNMoein", x."RNOther", x."RNPersona", x."RNCompany",
           x."RNCredibility", x."RNAccountBank", x."RNCellar", x."RNAsset", x."RNCash", x."RNSaleGroupObject",
           x."RNSaleGroupCustomer", x."RNCostcenter", x."RNProject", x."RNValuta", left(x."Des", 1000),
           coalesce(x."Debtor", 0), coalesce(x."Creditor", 0), coalesce(x."VDebtor", 0), coalesce(x."VCreditor", 0),
           coalesce(x."CurEqualRate", 0), left(x."DateDetection", 10), left(x."NoDetection", 30)
      FROM dbo.Fun_Acc_VoucherLines(p_lines) x;
    SELECT s.RecNo INTO v_saved
      FROM dbo.SP_Arm_SaveDocument(p_company, coalesce(v_local, 0), 1, p_fiscalyear, p_documentdate, p_species,
                                   left(p_des, 500), p_attach, 0) s;
    UPDATE Tbl_Arm_HeadDocumentAccounting h SET TransferRecNo = p_sender_recno
     WHERE h.Company = p_company AND h.RecNo = v_saved;
    INSERT INTO Tbl_Arm_TransferredDocument (Company, SenderServer, SenderDatabase, SenderCompany, SenderRecNo,
                                             RefRecNo)
    VALUES (p_company, p_sender_server, p_sender_database, p_sender_company, p_sender_recno, v_saved)
    ON CONFLICT (Company, SenderServer, SenderDatabase, SenderCompany, SenderRecNo)
        DO UPDATE SET RefRecNo = EXCLUDED.RefRecNo;
    RETURN QUERY SELECT v_saved, v_local IS NOT NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_ReceiveTransferVoucher(integer, varchar, varchar, varchar, integer, integer,
                                                         varchar, integer, text, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_ReceiveTransferVoucher(integer, varchar, varchar, varchar, integer, integer,
                                                            varchar, integer, text, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_ReceiveTransferVoucher IS
    'Writes one voucher of a transfer file into the group ledger as a note. Called by the group''s data-file transfer window.';
