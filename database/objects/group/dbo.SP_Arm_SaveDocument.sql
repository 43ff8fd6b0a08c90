-- Saves the group-ledger voucher a user is entering in the window of company p_company: the header with
-- p_state (1 note, 2 temporary) and the user's scratch lines (Tbl_Arm_AccountingDocumentIssueTemp) in the
-- caller's transaction. A new voucher (p_recno 0) takes its key and, under the shared numbering lock, its
-- numbers (dbo.Fun_Arm_NextNumbers); a re-dated one a new daily number, keeping its numbers. Refuses while
-- the group ledger is renumbered, for a voucher the user does not see, of another company, checked or
-- definitive, of another origin, of a branch, or held by another live session, an edit not taken first
-- when a line's code is inactive (dbo.Fun_Arm_InactiveCode), a temporary voucher whose lines break their
-- Moein's rules as the accounting voucher's do; the rules every writer is
-- held to (dbo.Trg_Arm_HeadDocumentRules, dbo.Trg_Arm_DocumentCommitChecks) refuse the rest. Lines read from
-- another company's chart are never written under this voucher's keys. Returns the voucher's numbers.
DROP FUNCTION IF EXISTS dbo.SP_Arm_SaveDocument(integer, integer, integer, varchar, varchar, integer, text,
                                                integer, integer);
CREATE FUNCTION dbo.SP_Arm_SaveDocument(p_company integer, p_recno integer, p_state integer, p_fiscalyear varchar,
                                        p_documentdate varchar, p_species integer, p_des text, p_attach integer,
                                        p_rnarm integer)
RETURNS TABLE (RecNo integer, DocumentNo integer, AdvertNo integer, DaysNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_recno integer := coalesce(p_recno, 0);
    v_head Tbl_Arm_HeadDocumentAccounting;
    v_numbers record;
    v_days integer;
    v_refusal text;
    v_new integer;
    v_key integer;
    v_debit numeric;
    v_credit numeric;
    v_vdebit numeric;
    v_vcredit numeric;
    v_arm integer := nullif(p_rnarm, 0);
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN v_recno = 0 THEN 455 ELSE 456 END);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    IF p_state NOT IN (1, 2) THEN
        RAISE EXCEPTION 'وضعیت سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Arm_RenumberingLock(p_company, false) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_documentdate), false) THEN
        RAISE EXCEPTION 'تاریخ سند نا معتبر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineDocumentSpecies s WHERE s.Company = p_company AND s.RecNo = p_species)
    THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF v_arm IS NOT NULL AND v_user <> 0 AND NOT EXISTS (
           SELECT 1 FROM Tbl_Main_ArmUsers u
            WHERE u.Company = p_company AND u.UserID = v_user AND u.RNArm = v_arm AND u.AccessEdit = 1) THEN
        RAISE EXCEPTION 'کاربر به شعبه دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Arm_AccountingDocumentIssueTemp t
                WHERE t.Company = p_company AND t.UserID = v_user AND t.SaveRecord = 1
                  AND coalesce(t.ChartCompany, p_company) <> p_company) THEN
        RAISE EXCEPTION 'ردیف های سند از کدینگ شرکت دیگری است' USING ERRCODE = 'check_violation';
    END IF;

    IF p_state = 2 AND EXISTS (SELECT 1 FROM Tbl_Arm_AccountingDocumentIssueTemp t
                                WHERE t.Company = p_company AND t.UserID = v_user AND t.RNMoein IS NULL
                                  AND (coalesce(t.Debtor, 0) <> 0 OR coalesce(t.Creditor, 0) <> 0 OR coalesce(t.Des, '') <> '')) THEN
        RAISE EXCEPTION 'لطفا کد معین را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    -- A temporary voucher's lines as the accounting voucher's save holds them (dbo.Fun_Acc_CheckVoucherLine):
    -- the detail account, cost centre, activity and currency their Moein asks for and no other, a
    -- description, an amount. The first failing line in order is named.
    IF p_state = 2 THEN
        -- The balance first, as the window's header checks come before its row checks; the commit holds it
        -- again for every writer (dbo.Trg_Arm_DocumentCommitChecks).
        SELECT coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) INTO v_debit, v_credit
          FROM Tbl_Arm_AccountingDocumentIssueTemp t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.RNMoein IS NOT NULL;
        v_refusal := dbo.Fun_Arm_BalanceRefusal(v_debit, v_credit);
        IF v_refusal IS NOT NULL THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
        SELECT 'در ردیف(' || l.Row || ')' || l.Message INTO v_refusal
          FROM (SELECT t.Row, t.AutoNumber, dbo.Fun_Acc_CheckVoucherLine(
                           coalesce(m.Formal, ''), m.RecNo IS NOT NULL, p_species, t.Des,
                           t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility, t.RNAccountBank, t.RNCellar,
                           t.RNAsset, t.RNCash, t.RNSaleGroupObject, t.RNSaleGroupCustomer,
                           t.RNCostCenter, t.RNProject, t.RNValuta, t.Debtor, t.Creditor, t.VDebtor, t.VCreditor,
                           t.CurEqualRate) AS Message
                  FROM Tbl_Arm_AccountingDocumentIssueTemp t
                  LEFT JOIN Tbl_Acc_DefineMoein m
                         ON m.Company = coalesce(t.ChartCompany, p_company) AND m.RecNo = t.RNMoein
                 WHERE t.Company = p_company AND t.UserID = v_user AND t.RNMoein IS NOT NULL) l
         WHERE l.Message IS NOT NULL
         ORDER BY l.Row, l.AutoNumber LIMIT 1;
        IF v_refusal IS NOT NULL THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF v_recno <> 0 THEN
        v_head := dbo.Fun_Arm_ChangeableDocument(p_company, p_company, v_recno, false);
        -- An edit that did not take the voucher first is held to what the take refuses.
        IF v_head.BusyPid IS DISTINCT FROM pg_backend_pid() THEN
            v_refusal := dbo.Fun_Arm_InactiveCode(p_company, v_recno);
            IF v_refusal IS NOT NULL THEN
                RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Arm_AccountingDocumentIssueTemp t
                    WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo <> 0
                      AND NOT EXISTS (SELECT 1 FROM Tbl_Arm_DetailDocumentAccounting d
                                       WHERE d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t.DRecNo))
        THEN
            RAISE EXCEPTION 'ردیف های سند با سند ذخیره شده نمی خواند' USING ERRCODE = 'check_violation';
        END IF;
        v_days := v_head.DaysNo;
        IF v_head.DocumentDate IS DISTINCT FROM p_documentdate THEN
            PERFORM Main.SP_LockNumberSeries(dbo.Fun_Arm_TreeRoot(p_company),
                                             'Tbl_Arm_HeadDocumentAccounting.DocumentNo', p_fiscalyear);
            v_days := dbo.Fun_Arm_NextDaysNo(p_company, p_documentdate, v_recno);
        END IF;
        UPDATE Tbl_Arm_HeadDocumentAccounting h
           SET DocumentDate = p_documentdate, DaysNo = v_days, CodeDocumentSpecies = p_species,
               DocumentStateNo = p_state, DocumentDes = p_des, Attach = coalesce(p_attach, 0),
               IssuantID = v_user, RNArm = coalesce(v_arm, 0)
         WHERE h.Company = p_company AND h.RecNo = v_recno;
    ELSE
        v_recno := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Arm_HeadDocumentAccounting', 1);
        SELECT n.* INTO v_numbers FROM dbo.Fun_Arm_NextNumbers(p_company, p_fiscalyear, p_documentdate) n;
        INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, DaysNo,
                                                    DocumentDate, CodeDocumentSpecies, DocumentStateNo, DocumentDes,
                                                    Attach, SystemDocument, BuildID, IssuantID, RNArm)
        VALUES (v_recno, p_company, p_fiscalyear, v_numbers.DocumentNo, v_numbers.AdvertNo, v_numbers.DaysNo,
                p_documentdate, p_species, p_state, p_des, coalesce(p_attach, 0), 0, 2, v_user, coalesce(v_arm, 0));
    END IF;

    -- The lines: the stored lines the user took out go, changed ones are rewritten, new ones take keys.
    DELETE FROM Tbl_Arm_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.RefRecNo = v_recno
       AND NOT EXISTS (SELECT 1 FROM Tbl_Arm_AccountingDocumentIssueTemp t
                        WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = d.DRecNo
                          AND t.RNMoein IS NOT NULL);
    UPDATE Tbl_Arm_DetailDocumentAccounting d
       SET Row = t.Row, RNMoein = t.RNMoein, RNOther = t.RNOther, RNPersona = t.RNPersona, RNCompany = t.RNCompany,
           RNCredibility = t.RNCredibility, RNAccountBank = t.RNAccountBank, RNAsset = t.RNAsset, RNCash = t.RNCash,
           RNCellar = t.RNCellar, RNSaleGroupObject = t.RNSaleGroupObject,
           RNSaleGroupCustomer = t.RNSaleGroupCustomer, RNCostCenter = t.RNCostCenter, RNProject = t.RNProject,
           RNValuta = t.RNValuta, CodeMoein = t.CodeMoein, CodeFormal = t.CodeFormal,
           CodeCostCenter = t.CodeCostCenter, CodeProject = t.CodeProject, RNGroupFormal = t.RNGroupFormal,
           RNGroupCostFormal = t.RNGroupCostFormal, RNGroupProjectFormal = t.RNGroupProjectFormal,
           DRNArm = t.DRNArm, Des = t.Des, Debtor = coalesce(t.Debtor, 0), Creditor = coalesce(t.Creditor, 0),
           CurEqualRate = coalesce(t.CurEqualRate, 0), VDebtor = coalesce(t.VDebtor, 0), VCreditor = coalesce(t.VCreditor, 0), DateDetection = t.DateDetection,
           NoDetection = t.NoDetection
      FROM Tbl_Arm_AccountingDocumentIssueTemp t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo <> 0 AND t.SaveRecord = 1
       AND d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t.DRecNo;
    SELECT count(*) INTO v_new FROM Tbl_Arm_AccountingDocumentIssueTemp t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = 0 AND t.RNMoein IS NOT NULL;
    IF v_new > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Arm_DetailDocumentAccounting', v_new);
        INSERT INTO Tbl_Arm_DetailDocumentAccounting (
            Company, DRecNo, RefRecNo, Row, RNMoein, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank,
            RNAsset, RNCash, RNCellar, RNSaleGroupObject, RNSaleGroupCustomer, RNCostCenter, RNProject, RNValuta,
            CodeMoein, CodeFormal, CodeCostCenter, CodeProject, RNGroupFormal, RNGroupCostFormal,
            RNGroupProjectFormal, DRNArm, Des, Debtor, Creditor, CurEqualRate, VDebtor, VCreditor, DateDetection,
            NoDetection)
        SELECT p_company, v_key - 1 + row_number() OVER (ORDER BY t.Row, t.AutoNumber), v_recno, t.Row, t.RNMoein,
               t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility, t.RNAccountBank, t.RNAsset, t.RNCash, t.RNCellar,
               t.RNSaleGroupObject, t.RNSaleGroupCustomer, t.RNCostCenter, t.RNProject, t.RNValuta, t.CodeMoein,
               t.CodeFormal, t.CodeCostCenter, t.CodeProject, t.RNGroupFormal, t.RNGroupCostFormal,
               t.RNGroupProjectFormal, t.DRNArm, t.Des, coalesce(t.Debtor, 0), coalesce(t.Creditor, 0),
               coalesce(t.CurEqualRate, 0), coalesce(t.VDebtor, 0), coalesce(t.VCreditor, 0), t.DateDetection,
               t.NoDetection
          FROM Tbl_Arm_AccountingDocumentIssueTemp t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = 0 AND t.RNMoein IS NOT NULL;
    END IF;

    SELECT coalesce(sum(d.Debtor), 0), coalesce(sum(d.Creditor), 0), coalesce(sum(d.VDebtor), 0),
           coalesce(sum(d.VCreditor), 0)
      INTO v_debit, v_credit, v_vdebit, v_vcredit
      FROM Tbl_Arm_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = v_recno;
    UPDATE Tbl_Arm_HeadDocumentAccounting h
       SET Tot = CASE WHEN v_debit = v_credit THEN v_debit ELSE 0 END,
           VTot = CASE WHEN v_debit = v_credit THEN v_vdebit ELSE 0 END,
           isbusy = CASE WHEN h.BusyPid = pg_backend_pid() OR h.BusyPid IS NULL THEN 0 ELSE h.isbusy END,
           BusyPid = CASE WHEN h.BusyPid = pg_backend_pid() THEN NULL ELSE h.BusyPid END
     WHERE h.Company = p_company AND h.RecNo = v_recno;
    IF v_head.BusyPid = pg_backend_pid() THEN
        WHILE pg_advisory_unlock(dbo.Fun_Arm_BusyKey(p_company), v_recno) LOOP
        END LOOP;
    END IF;
    -- The saved voucher's lines are the stored ones from now on.
    DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = v_user;
    RETURN QUERY SELECT h.RecNo, h.DocumentNo, h.AdvertNo, h.DaysNo FROM Tbl_Arm_HeadDocumentAccounting h
                  WHERE h.Company = p_company AND h.RecNo = v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SaveDocument(integer, integer, integer, varchar, varchar, integer, text, integer,
                                               integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_SaveDocument(integer, integer, integer, varchar, varchar, integer, text,
                                                  integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_SaveDocument IS
    'Saves a group-ledger voucher with the user''s scratch lines in the caller transaction. Called by the group voucher window.';
