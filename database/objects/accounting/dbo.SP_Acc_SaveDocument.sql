-- Saves the voucher a user has staged (Tbl_Acc_AccountingDocumentIssueTemp) or sends as p_lines: refuses
-- while the company's vouchers are renumbered or while another live user holds the voucher's edit mark;
-- checks the header, that every line is a debit or a credit with no negative amount and, for a full save
-- (state 2), the balance and every line against its Moein's tokens; writes the header and moves the staged
-- lines into the voucher; last, issues the numbers of a new voucher (dbo.SP_Acc_NumberVoucher), and the
-- daily number of a re-dated one, under the shared numbering lock. The first failing check
-- raises its message; the caller's transaction decides what stays. Lines with a message on a
-- cost-allocation voucher (SystemDocument 4 or 5) turn it into a note.
--
-- p_lines, when given, replaces the user's staged lines first: a jsonb array of line objects as
-- dbo.Fun_Acc_VoucherLines reads them; a missing Moein code is taken from the Moein.
DROP FUNCTION IF EXISTS dbo.SP_Acc_SaveDocument(integer, integer, integer, varchar, integer, integer, varchar,
                                                integer, integer, integer, integer, text, jsonb, integer);
CREATE FUNCTION dbo.SP_Acc_SaveDocument(
    p_company integer, p_userid integer, p_recno integer, p_fiscalyear varchar, p_documentstateno integer,
    p_systemdocument integer, p_documentdate varchar, p_issuantid integer, p_codedocumentspecies integer,
    p_attach integer, p_rnarm integer, p_documentdes text, p_lines jsonb DEFAULT NULL, p_isselected integer DEFAULT 1)
RETURNS TABLE (RecNo integer, Company integer, DocumentNo integer, FiscalYear varchar, DocumentDate varchar,
               AdvertNo integer, DaysNo integer, CodeDocumentSpecies integer, DocumentStateNo smallint,
               Attach integer, Tot numeric, VTot numeric, SystemDocument smallint, IssuantID integer,
               SeconderID integer, BuildID integer, RNArm integer, isBusy integer, TransferRecNo integer,
               DocumentDes text, TransferCompany smallint, Id integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_arm integer := nullif(p_rnarm, 0);
    v_state integer := p_documentstateno;
    v_full boolean := p_documentstateno <> 1;
    v_end varchar;
    v_debit numeric;
    v_credit numeric;
    v_line record;
    v_message text;
    v_start integer;
    v_last integer;
    v_days integer;
    v_recno integer := coalesce(p_recno, 0);
    v_stored_date varchar;
    v_new_lines integer;
    v_first_key integer;
    v_holder integer;
    v_dropped integer[];
BEGIN
    -- The staged lines are the user's own: no one saves from another user's staging.
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN coalesce(p_recno, 0) = 0 THEN 455 ELSE 456 END);
    -- Shared with every other save until the transaction ends; a running renumbering holds it alone.
    IF NOT dbo.Fun_Acc_ShareRenumberingLock(p_company) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    -- One save at a time from a user's staging, whatever the sessions: the lines are read by several
    -- statements, and another save's rows must not join them between two.
    PERFORM pg_advisory_xact_lock(p_company, hashtext('tbl_acc_accountingdocumentissuetemp:' || p_userid));
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear;

    IF p_lines IS NOT NULL THEN
        DELETE FROM Tbl_Acc_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = p_userid;
        INSERT INTO Tbl_Acc_AccountingDocumentIssueTemp
            (UserID, Company, Row, DRecNo, DRNArm, RNMoein, StateFormal, RNOther, RNPersona, RNCompany,
             RNCostcenter, RNProject, RNCredibility, RNAccountBank, RNValuta, RNCash, RNCellar, RNAsset,
             RNSaleGroupCustomer, RNSaleGroupObject, RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal,
             Debtor, Creditor, VDebtor, VCreditor, CurEqualRate, Des, DateDetection, NoDetection, CodeMoein,
             CodeFormal, CodeCostCenter, CodeProject, CodeValuta, IsDetection, SaveRecord)
        SELECT p_userid, p_company, x."Row", x."DRecNo", x."DRNArm", x."RNMoein", x."StateFormal", x."RNOther",
               x."RNPersona", x."RNCompany", x."RNCostcenter", x."RNProject", x."RNCredibility",
               x."RNAccountBank", x."RNValuta", x."RNCash", x."RNCellar", x."RNAsset", x."RNSaleGroupCustomer",
               x."RNSaleGroupObject", x."RNGroupFormal", x."RNGroupCostFormal", x."RNGroupProjectFormal",
               x."Debtor", x."Creditor", x."VDebtor", x."VCreditor", x."CurEqualRate", x."Des",
               x."DateDetection", x."NoDetection", coalesce(x."CodeMoein", m.CodeMoein), x."CodeFormal",
               x."CodeCostCenter", x."CodeProject", x."CodeValuta", m.IsDetection, 1
          FROM dbo.Fun_Acc_VoucherLines(p_lines) x
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = x."RNMoein";
    END IF;

    IF v_arm IS NULL AND EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = p_company) THEN
        RAISE EXCEPTION 'شعبه نباید خالی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_arm IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM Tbl_Main_ArmUsers u
            WHERE u.Company = p_company AND u.UserID = p_userid AND u.RNArm = v_arm AND u.AccessEdit = 1) THEN
        RAISE EXCEPTION 'کاربر به شعبه دسترسی ندارد' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_documentdate), false) THEN
        RAISE EXCEPTION 'تاریخ سند نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_end IS NULL OR p_documentdate < p_fiscalyear OR p_documentdate > v_end THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد' USING ERRCODE = 'check_violation';
    END IF;

    SELECT t.Row INTO v_line FROM Tbl_Acc_AccountingDocumentIssueTemp t
     WHERE t.Company = p_company AND t.UserID = p_userid
       AND NOT dbo.Fun_Acc_OneSided(t.Debtor, t.Creditor, t.VDebtor, t.VCreditor)
     ORDER BY t.Row, t.AutoNumber LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'در ردیف(' || v_line.Row || ') مبلغ منفی یا همزمان بدهکار و بستانکار است'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) INTO v_debit, v_credit
      FROM Tbl_Acc_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = p_userid;
    IF v_full AND abs(v_debit - v_credit) >= 0.001 THEN
        RAISE EXCEPTION 'سند برای موقت شدن تراز نمی باشد' USING ERRCODE = 'check_violation';
    END IF;

    -- Every line checked in one statement; the first failing line in order names the message.
    IF v_full THEN
        SELECT t.Row, dbo.Fun_Acc_CheckVoucherLine(
                   coalesce(m.Formal, ''), m.RecNo IS NOT NULL, p_codedocumentspecies, t.Des,
                   ARRAY[t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility, t.RNAccountBank, t.RNCellar,
                         t.RNAsset, t.RNCash, t.RNSaleGroupObject, t.RNSaleGroupCustomer],
                   t.RNCostcenter, t.RNProject, t.RNValuta, t.Debtor, t.Creditor, t.VDebtor, t.VCreditor,
                   t.CurEqualRate) AS Message
          INTO v_line
          FROM Tbl_Acc_AccountingDocumentIssueTemp t
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = t.Company AND m.RecNo = t.RNMoein
         WHERE t.Company = p_company AND t.UserID = p_userid
           AND dbo.Fun_Acc_CheckVoucherLine(
                   coalesce(m.Formal, ''), m.RecNo IS NOT NULL, p_codedocumentspecies, t.Des,
                   ARRAY[t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility, t.RNAccountBank, t.RNCellar,
                         t.RNAsset, t.RNCash, t.RNSaleGroupObject, t.RNSaleGroupCustomer],
                   t.RNCostcenter, t.RNProject, t.RNValuta, t.Debtor, t.Creditor, t.VDebtor, t.VCreditor,
                   t.CurEqualRate) IS NOT NULL
         ORDER BY t.Row, t.AutoNumber
         LIMIT 1;
        IF FOUND THEN
            IF p_systemdocument IN (4, 5) THEN
                v_state := 1;
            ELSE
                RAISE EXCEPTION '%', 'در ردیف(' || v_line.Row || ')' || v_line.Message
                    USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;

    IF v_recno = 0 THEN
        v_message := dbo.Fun_Acc_NewVoucherRefusal(p_company, p_fiscalyear, p_documentdate);
        IF v_message IS NOT NULL THEN
            RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
        END IF;
        SELECT r.StartNumber, r.EndNumber INTO v_start, v_last FROM dbo.Fun_Acc_VoucherRange(p_company, p_fiscalyear) r;
        IF coalesce(v_start, 0) = 0 THEN
            RAISE EXCEPTION '%', dbo.Fun_Acc_NumberingUnset() USING ERRCODE = 'check_violation';
        END IF;
        v_recno := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Acc_HeadDocumentAccounting');
        -- Numbered last (below): until then the voucher holds numbers of its own key, which no other has.
        INSERT INTO Tbl_Acc_HeadDocumentAccounting
            (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, DaysNo, DocumentDate, CodeDocumentSpecies,
             DocumentStateNo, SystemDocument, IssuantID, SeconderID, BuildID, RNArm, DocumentDes, Attach, Selected,
             Tot)
        VALUES (v_recno, p_company, p_fiscalyear, -v_recno, -v_recno, -v_recno, p_documentdate,
                p_codedocumentspecies, v_state, p_systemdocument, p_issuantid, 0,
                CASE WHEN p_codedocumentspecies = 115 AND p_systemdocument = 0 THEN 8 ELSE 2 END, v_arm,
                p_documentdes, coalesce(p_attach, 0), coalesce(p_isselected, 1), v_debit);
    ELSE
        SELECT h.DocumentDate, h.isBusy INTO v_stored_date, v_holder FROM Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        IF dbo.Fun_Acc_MarkHeldElsewhere(p_company, v_holder, p_userid) THEN
            RAISE EXCEPTION '%', 'این سند در حال ویرایش توسط کاربر '
                                 || coalesce((SELECT u.UserName FROM Tbl_Main_DefineUser u
                                               WHERE u.Company = p_company AND u.UserID = v_holder), '')
                                 || ' می باشد'
                USING ERRCODE = 'lock_not_available';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                    WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo = 4
                      AND h.DocumentDate > p_documentdate AND h.RecNo <> v_recno) THEN
            RAISE EXCEPTION 'در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tbl_Acc_HeadDocumentAccounting h
           SET DocumentDate = p_documentdate, CodeDocumentSpecies = p_codedocumentspecies,
               DocumentStateNo = v_state, RNArm = v_arm, DocumentDes = p_documentdes,
               Attach = coalesce(p_attach, 0), Selected = coalesce(p_isselected, 1), Tot = v_debit,
               DaysNo = CASE WHEN h.DocumentDate IS DISTINCT FROM p_documentdate THEN -v_recno ELSE h.DaysNo END,
               ModifyDate = localtimestamp, ModifyUser = session_user
         WHERE h.Company = p_company AND h.RecNo = v_recno;

        -- Lines no staged row carries any more go, with their analyses: one difference of two sets, whatever
        -- the planner knows of the staging just written.
        v_dropped := ARRAY(SELECT d.DRecNo FROM Tbl_Acc_DetailDocumentAccounting d
                            WHERE d.Company = p_company AND d.RefRecNo = v_recno
                           EXCEPT
                           SELECT t.DRecNo FROM Tbl_Acc_AccountingDocumentIssueTemp t
                            WHERE t.Company = p_company AND t.UserID = p_userid);
        IF cardinality(v_dropped) > 0 THEN
            DELETE FROM Tbl_Acc_Decomposition x WHERE x.Company = p_company AND x.DRecNo = ANY (v_dropped);
            DELETE FROM Tbl_Acc_CashCircuit x WHERE x.Company = p_company AND x.DRecNo = ANY (v_dropped);
            DELETE FROM Tbl_Acc_DetailDocumentAccounting d
             WHERE d.Company = p_company AND d.DRecNo = ANY (v_dropped);
        END IF;
    END IF;

    -- Staged rows that name a line of this voucher rewrite it; every other row becomes a new line (a row
    -- never reaches a line of another voucher).
    -- A new voucher has no line to rewrite: no empty update, whose statement triggers would fire for nothing.
    IF coalesce(p_recno, 0) <> 0 THEN
        UPDATE Tbl_Acc_DetailDocumentAccounting d
           SET Row = t.Row, Des = t.Des, Debtor = coalesce(t.Debtor, 0), Creditor = coalesce(t.Creditor, 0),
               CodeValuta = t.CodeValuta, CurEqualRate = coalesce(t.CurEqualRate, 0),
               VDebtor = coalesce(t.VDebtor, 0), VCreditor = coalesce(t.VCreditor, 0),
               DateDetection = t.DateDetection, NoDetection = t.NoDetection, RNValuta = t.RNValuta,
               RNGroupFormal = t.RNGroupFormal, RNGroupCostFormal = t.RNGroupCostFormal,
               RNGroupProjectFormal = t.RNGroupProjectFormal, DRNArm = coalesce(t.DRNArm, v_arm),
               RNMoein = t.RNMoein, RNCostcenter = t.RNCostcenter, RNProject = t.RNProject, RNOther = t.RNOther,
               RNPersona = t.RNPersona, RNCompany = t.RNCompany, RNCredibility = t.RNCredibility,
               RNAccountBank = t.RNAccountBank, RNCellar = t.RNCellar, RNAsset = t.RNAsset, RNCash = t.RNCash,
               RNSaleGroupObject = t.RNSaleGroupObject, RNSaleGroupCustomer = t.RNSaleGroupCustomer,
               CodeMoein = t.CodeMoein, CodeFormal = t.CodeFormal, CodeCostCenter = t.CodeCostCenter,
               CodeProject = t.CodeProject
          FROM Tbl_Acc_AccountingDocumentIssueTemp t
         WHERE t.Company = p_company AND t.UserID = p_userid
           AND d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t.DRecNo;
    END IF;

    SELECT count(*) INTO v_new_lines FROM Tbl_Acc_AccountingDocumentIssueTemp t
     WHERE t.Company = p_company AND t.UserID = p_userid
       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                        WHERE d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t.DRecNo);
    IF v_new_lines > 0 THEN
        v_first_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Acc_DetailDocumentAccounting', v_new_lines);
        INSERT INTO Tbl_Acc_DetailDocumentAccounting
            (Company, DRecNo, RefRecNo, Row, Des, Debtor, Creditor, CodeValuta, CurEqualRate, VDebtor, VCreditor,
             DateDetection, NoDetection, RNValuta, RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal, DRNArm,
             RNMoein, RNCostcenter, RNProject, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank,
             RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer, CodeMoein, CodeFormal,
             CodeCostCenter, CodeProject)
        SELECT p_company, v_first_key - 1 + row_number() OVER (ORDER BY t.Row, t.AutoNumber), v_recno, t.Row,
               t.Des, coalesce(t.Debtor, 0), coalesce(t.Creditor, 0), t.CodeValuta, coalesce(t.CurEqualRate, 0),
               coalesce(t.VDebtor, 0), coalesce(t.VCreditor, 0), t.DateDetection, t.NoDetection, t.RNValuta,
               t.RNGroupFormal, t.RNGroupCostFormal, t.RNGroupProjectFormal, coalesce(t.DRNArm, v_arm), t.RNMoein,
               t.RNCostcenter, t.RNProject, t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility,
               t.RNAccountBank, t.RNCellar, t.RNAsset, t.RNCash, t.RNSaleGroupObject, t.RNSaleGroupCustomer,
               t.CodeMoein, t.CodeFormal, t.CodeCostCenter, t.CodeProject
          FROM Tbl_Acc_AccountingDocumentIssueTemp t
         WHERE t.Company = p_company AND t.UserID = p_userid
           AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                            WHERE d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t.DRecNo);
    END IF;

    -- The numbers come last: the numbering lock they take is held to the commit, and so only as long as the
    -- commit itself, not through the checks and inserts above.
    IF coalesce(p_recno, 0) = 0 THEN
        PERFORM dbo.SP_Acc_NumberVoucher(p_company, v_recno, p_fiscalyear, p_documentdate, v_start, v_last);
    ELSE
        -- The balance checked now, not by the commit's deferred check (under the numbering lock when the
        -- voucher was re-dated).
        PERFORM dbo.SP_Acc_CheckVoucherBalance(p_company, v_recno);
        IF v_stored_date IS DISTINCT FROM p_documentdate THEN
            v_days := dbo.Fun_Acc_NextDaysNo(p_company, p_fiscalyear, p_documentdate);
            UPDATE Tbl_Acc_HeadDocumentAccounting h SET DaysNo = v_days
             WHERE h.Company = p_company AND h.RecNo = v_recno;
        END IF;
    END IF;
    RETURN QUERY
    SELECT h.RecNo, h.Company, h.DocumentNo, h.FiscalYear, h.DocumentDate, h.AdvertNo, h.DaysNo,
           h.CodeDocumentSpecies, h.DocumentStateNo, h.Attach, h.Tot, h.VTot, h.SystemDocument, h.IssuantID,
           h.SeconderID, h.BuildID, h.RNArm, h.isBusy, h.TransferRecNo, h.DocumentDes, h.TransferCompany, 0
      FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = p_company AND h.RecNo = v_recno;
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_SaveDocument(integer, integer, integer, varchar, integer, integer, varchar,
                                               integer, integer, integer, integer, text, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SaveDocument(integer, integer, integer, varchar, integer, integer, varchar,
                                                  integer, integer, integer, integer, text, jsonb, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_SaveDocument IS
    'Saves a voucher from the user''s staged lines (or p_lines): checks, numbers, header and lines; raises the first failing check''s message.';
