-- Saves a voucher from the lines sent as p_lines, or else from the lines the user has staged
-- (Tbl_Acc_AccountingDocumentIssueTemp): refuses while the company's vouchers are renumbered or while another
-- live user holds the voucher's edit mark; checks the header, that every line is a debit or a credit with no
-- negative amount and, for a full save (state 2), the balance and every line against its Moein's tokens, all
-- lines in one statement; writes the lines set-based straight from the argument, and the header once, last:
-- a new voucher with the numbers it takes then (dbo.Fun_Acc_NextVoucherNumbers) under the shared numbering
-- lock, a re-dated one with its new daily number under the same lock. A new voucher's lines are brought into
-- the kept balances by their own insert, before that lock, and held to its rules right after its
-- numbers, under it, so that the saves of a company wait for one another only for their numbers, the rules
-- and the header. The first failing check raises its
-- message; the caller's transaction decides what stays. Lines with a message on a cost-allocation voucher
-- (SystemDocument 4 or 5) turn it into a note.
--
-- p_lines: a jsonb array of line objects as dbo.Fun_Acc_VoucherLines reads them; a missing Moein code is
-- taken from the Moein. The user's staged lines are left as they are.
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
    v_lines jsonb := p_lines;
    v_end varchar;
    v_debit numeric;
    v_credit numeric;
    v_count integer;
    v_unsided integer;
    v_unsided_row integer;
    v_refused integer;
    v_refused_row integer;
    v_refused_message text;
    v_message text;
    v_start integer;
    v_last integer;
    v_numbers record;
    v_days integer;
    v_recno integer := coalesce(p_recno, 0);
    v_stored_date varchar;
    v_new_lines integer;
    v_first_key integer;
    v_keys integer[];
    v_holder integer;
    v_holder_pid integer;
    v_dropped integer[];
    v_head Tbl_Acc_HeadDocumentAccounting;
    v_refusal text;
    v_deltas Acc.Typ_BalanceLine[];
BEGIN
    -- The staged lines are the user's own: no one saves from another user's staging, and a user's role
    -- names its user (the ledger right asks who it is once).
    IF p_userid IS NULL AND NOT Main.Fun_IsInstallationRole() THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN coalesce(p_recno, 0) = 0 THEN 455 ELSE 456 END,
                                       p_userid);
    -- Shared with every other save until the transaction ends; a running renumbering holds it alone.
    IF NOT dbo.Fun_Acc_ShareRenumberingLock(p_company) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear;

    -- The staged lines, read once, in their order, as lines sent would be: every statement below reads
    -- one argument.
    IF v_lines IS NULL THEN
        v_lines := (SELECT coalesce(jsonb_agg(jsonb_build_object(
                        'Row', t.Row, 'DRecNo', t.DRecNo, 'DRNArm', t.DRNArm, 'RNMoein', t.RNMoein,
                        'StateFormal', t.StateFormal, 'RNOther', t.RNOther, 'RNPersona', t.RNPersona,
                        'RNCompany', t.RNCompany, 'RNCostcenter', t.RNCostcenter, 'RNProject', t.RNProject,
                        'RNCredibility', t.RNCredibility, 'RNAccountBank', t.RNAccountBank,
                        'RNValuta', t.RNValuta, 'RNCash', t.RNCash, 'RNCellar', t.RNCellar, 'RNAsset', t.RNAsset,
                        'RNSaleGroupCustomer', t.RNSaleGroupCustomer, 'RNSaleGroupObject', t.RNSaleGroupObject,
                        'RNGroupFormal', t.RNGroupFormal, 'RNGroupCostFormal', t.RNGroupCostFormal,
                        'RNGroupProjectFormal', t.RNGroupProjectFormal, 'Debtor', t.Debtor,
                        'Creditor', t.Creditor, 'VDebtor', t.VDebtor, 'VCreditor', t.VCreditor,
                        'CurEqualRate', t.CurEqualRate, 'Des', t.Des, 'DateDetection', t.DateDetection,
                        'NoDetection', t.NoDetection, 'CodeMoein', t.CodeMoein, 'CodeFormal', t.CodeFormal,
                        'CodeCostCenter', t.CodeCostCenter, 'CodeProject', t.CodeProject,
                        'CodeValuta', t.CodeValuta) ORDER BY t.Row, t.AutoNumber), '[]'::jsonb)
                      FROM Tbl_Acc_AccountingDocumentIssueTemp t
                     WHERE t.Company = p_company AND t.UserID = p_userid);
    END IF;

    IF v_arm IS NULL AND EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = p_company) THEN
        RAISE EXCEPTION 'شعبه نباید خالی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_arm IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                        WHERE u.Company = p_company AND u.UserID = p_userid AND u.RNArm = v_arm
                          AND u.AccessEdit = 1) THEN
            RAISE EXCEPTION 'کاربر به شعبه دسترسی ندارد' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_documentdate), false) THEN
        RAISE EXCEPTION 'تاریخ سند نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_end IS NULL OR p_documentdate < p_fiscalyear OR p_documentdate > v_end THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد' USING ERRCODE = 'check_violation';
    END IF;

    -- Every check of the lines in one statement, on the amounts as the lines keep them; only when a line
    -- fails, a second one names the first failing line in order and its message.
    SELECT coalesce(sum(l.Debtor), 0), coalesce(sum(l.Creditor), 0), count(*),
           count(*) FILTER (WHERE NOT dbo.Fun_Acc_OneSided(l.Debtor, l.Creditor, l.VDebtor, l.VCreditor)),
           count(*) FILTER (WHERE l.Message IS NOT NULL)
      INTO v_debit, v_credit, v_count, v_unsided, v_refused
      FROM dbo.Fun_Acc_VoucherLinesChecked(p_company, v_lines, v_full, p_codedocumentspecies) l;
    IF v_unsided > 0 OR v_refused > 0 THEN
        SELECT l."Row" INTO v_unsided_row
          FROM dbo.Fun_Acc_VoucherLinesChecked(p_company, v_lines, v_full, p_codedocumentspecies) l
         WHERE NOT dbo.Fun_Acc_OneSided(l.Debtor, l.Creditor, l.VDebtor, l.VCreditor)
         ORDER BY l."Row", l."Ordinal" LIMIT 1;
        SELECT l."Row", l.Message INTO v_refused_row, v_refused_message
          FROM dbo.Fun_Acc_VoucherLinesChecked(p_company, v_lines, v_full, p_codedocumentspecies) l
         WHERE l.Message IS NOT NULL
         ORDER BY l."Row", l."Ordinal" LIMIT 1;
    END IF;
    IF v_unsided > 0 THEN
        RAISE EXCEPTION '%', 'در ردیف(' || v_unsided_row || ') مبلغ منفی یا همزمان بدهکار و بستانکار است'
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_full AND abs(v_debit - v_credit) >= 0.001 THEN
        RAISE EXCEPTION 'سند برای موقت شدن تراز نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_refused > 0 THEN
        IF p_systemdocument IN (4, 5) THEN
            v_state := 1;
        ELSE
            RAISE EXCEPTION '%', 'در ردیف(' || v_refused_row || ')' || v_refused_message
                USING ERRCODE = 'check_violation';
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
        -- The header's key and its lines' keys, taken at once.
        v_new_lines := v_count;
        IF v_new_lines > 0 THEN
            v_keys := Main.Fun_TakeKeyBlocks(p_company, 'dbo',
                                             ARRAY['Tbl_Acc_HeadDocumentAccounting', 'Tbl_Acc_DetailDocumentAccounting'],
                                             ARRAY[1, v_new_lines]);
            v_recno := v_keys[1];
            v_first_key := v_keys[2];
        ELSE
            v_recno := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Acc_HeadDocumentAccounting');
        END IF;
        -- The lines come before their header, which is written once, last, with its numbers: their key to
        -- it is checked when the header is there.
        SET CONSTRAINTS dbo.Tbl_Acc_DetailDocumentAccounting_Voucher DEFERRED;
        v_head.RecNo := v_recno;
        v_head.Company := p_company;
        v_head.FiscalYear := p_fiscalyear;
        v_head.DocumentDate := p_documentdate;
        v_head.CodeDocumentSpecies := p_codedocumentspecies;
        v_head.DocumentStateNo := v_state;
        v_head.SystemDocument := p_systemdocument;
        v_head.BuildID := CASE WHEN p_codedocumentspecies = 115 AND p_systemdocument = 0 THEN 8 ELSE 2 END;
        v_head.RNArm := v_arm;
    ELSE
        SELECT h.DocumentDate, h.isBusy, h.BusyPid INTO v_stored_date, v_holder, v_holder_pid
          FROM Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        IF dbo.Fun_Acc_MarkHeldElsewhere(p_company, v_holder_pid) THEN
            RAISE EXCEPTION '%', 'این سند در حال ویرایش توسط کاربر '
                                 || coalesce((SELECT u.UserName FROM Tbl_Main_DefineUser u
                                               WHERE u.Company = p_company AND u.UserID = v_holder), '')
                                 || ' می باشد'
                USING ERRCODE = 'lock_not_available';
        END IF;
        v_message := dbo.Fun_Acc_TransferredRefusal(p_company, v_recno);
        IF v_message IS NOT NULL THEN
            RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                    WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo = 4
                      AND h.DocumentDate > p_documentdate AND h.RecNo <> v_recno) THEN
            RAISE EXCEPTION 'در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست' USING ERRCODE = 'check_violation';
        END IF;

        -- Lines no line sent carries any more go, with their analyses: one difference of two sets.
        v_dropped := ARRAY(SELECT d.DRecNo FROM Tbl_Acc_DetailDocumentAccounting d
                            WHERE d.Company = p_company AND d.RefRecNo = v_recno
                           EXCEPT
                           SELECT x."DRecNo" FROM dbo.Fun_Acc_VoucherLines(v_lines) x);
        IF cardinality(v_dropped) > 0 THEN
            DELETE FROM Tbl_Acc_Decomposition x WHERE x.Company = p_company AND x.DRecNo = ANY (v_dropped);
            DELETE FROM Tbl_Acc_CashCircuit x WHERE x.Company = p_company AND x.DRecNo = ANY (v_dropped);
            DELETE FROM Tbl_Acc_DetailDocumentAccounting d
             WHERE d.Company = p_company AND d.DRecNo = ANY (v_dropped);
        END IF;

        -- Lines sent that name a line of this voucher rewrite it; every other becomes a new line (a line
        -- sent never reaches a line of another voucher).
        UPDATE Tbl_Acc_DetailDocumentAccounting d
           SET Row = t."Row", Des = t."Des", Debtor = coalesce(t."Debtor", 0), Creditor = coalesce(t."Creditor", 0),
               CodeValuta = t."CodeValuta", CurEqualRate = coalesce(t."CurEqualRate", 0),
               VDebtor = coalesce(t."VDebtor", 0), VCreditor = coalesce(t."VCreditor", 0),
               DateDetection = t."DateDetection", NoDetection = t."NoDetection", RNValuta = t."RNValuta",
               RNGroupFormal = t."RNGroupFormal", RNGroupCostFormal = t."RNGroupCostFormal",
               RNGroupProjectFormal = t."RNGroupProjectFormal", DRNArm = coalesce(t."DRNArm", v_arm),
               RNMoein = t."RNMoein", RNCostcenter = t."RNCostcenter", RNProject = t."RNProject",
               RNOther = t."RNOther", RNPersona = t."RNPersona", RNCompany = t."RNCompany",
               RNCredibility = t."RNCredibility", RNAccountBank = t."RNAccountBank", RNCellar = t."RNCellar",
               RNAsset = t."RNAsset", RNCash = t."RNCash", RNSaleGroupObject = t."RNSaleGroupObject",
               RNSaleGroupCustomer = t."RNSaleGroupCustomer",
               CodeMoein = coalesce(t."CodeMoein", (SELECT m.CodeMoein FROM Tbl_Acc_DefineMoein m
                                                     WHERE m.Company = p_company AND m.RecNo = t."RNMoein")),
               CodeFormal = t."CodeFormal", CodeCostCenter = t."CodeCostCenter", CodeProject = t."CodeProject"
          FROM dbo.Fun_Acc_VoucherLines(v_lines) t
         WHERE d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t."DRecNo";
        GET DIAGNOSTICS v_new_lines = ROW_COUNT;
        v_new_lines := v_count - v_new_lines;
    END IF;

    IF v_new_lines > 0 THEN
        v_first_key := coalesce(v_first_key, Main.Fun_TakeKeysByBlock(p_company, 'dbo',
                                                                      'Tbl_Acc_DetailDocumentAccounting', v_new_lines));
        -- A new voucher's two inserts are recorded in the row history by the save itself, with its header
        -- (below): each passes its history trigger for its own statement only. Its lines' statement passes
        -- too what needs their header, not yet there: the rules (held below, under the numbering lock), the
        -- kept balances (the lines as written, under the header as it will be written, added below) and the
        -- balance mark (summed above).
        IF coalesce(p_recno, 0) = 0 THEN
            PERFORM Main.SP_SwitchRule('RowHistory.dbo.tbl_acc_detaildocumentaccounting', true);
            PERFORM Main.SP_SwitchRule('voucher save new lines', true);
        END IF;
        WITH Written AS (
        INSERT INTO Tbl_Acc_DetailDocumentAccounting AS d
            (Company, DRecNo, RefRecNo, Row, Des, Debtor, Creditor, CodeValuta, CurEqualRate, VDebtor, VCreditor,
             DateDetection, NoDetection, RNValuta, RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal, DRNArm,
             RNMoein, RNCostcenter, RNProject, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank,
             RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer, CodeMoein, CodeFormal,
             CodeCostCenter, CodeProject)
        SELECT p_company, v_first_key - 1 + row_number() OVER (ORDER BY t."Row", t."Ordinal"), v_recno, t."Row",
               t."Des", coalesce(t."Debtor", 0), coalesce(t."Creditor", 0), t."CodeValuta",
               coalesce(t."CurEqualRate", 0), coalesce(t."VDebtor", 0), coalesce(t."VCreditor", 0),
               t."DateDetection", t."NoDetection", t."RNValuta", t."RNGroupFormal", t."RNGroupCostFormal",
               t."RNGroupProjectFormal", coalesce(t."DRNArm", v_arm), t."RNMoein", t."RNCostcenter",
               t."RNProject", t."RNOther", t."RNPersona", t."RNCompany", t."RNCredibility", t."RNAccountBank",
               t."RNCellar", t."RNAsset", t."RNCash", t."RNSaleGroupObject", t."RNSaleGroupCustomer",
               coalesce(t."CodeMoein", m.CodeMoein), t."CodeFormal", t."CodeCostCenter", t."CodeProject"
          FROM dbo.Fun_Acc_VoucherLines(v_lines) t
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = t."RNMoein"
         -- A new voucher's key has no lines: asked all the same, so that one plan serves every save.
         WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                            WHERE d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t."DRecNo")
        RETURNING d AS Line)
        SELECT ARRAY(SELECT Acc.Fun_Acc_BalanceLine(v_head, w.Line) FROM Written w WHERE coalesce(p_recno, 0) = 0)
          INTO v_deltas;
        IF coalesce(p_recno, 0) = 0 THEN
            PERFORM Main.SP_SwitchRule('RowHistory.dbo.tbl_acc_detaildocumentaccounting', false);
            PERFORM Main.SP_SwitchRule('voucher save new lines', false);
        END IF;
    END IF;

    -- The header last, once: the numbering lock its numbers take is held to the commit, and so only as long
    -- as the commit itself, not through the checks and lines above.
    IF coalesce(p_recno, 0) = 0 THEN
        -- The kept balances the header's trigger would add for lines written before it, added now, before
        -- the lock.
        IF cardinality(v_deltas) > 0 THEN
            PERFORM Acc.SP_Acc_AppendBalanceDeltas(v_deltas);
        END IF;
        SELECT n.DocumentNo, n.AdvertNo, n.DaysNo INTO v_numbers
          FROM dbo.Fun_Acc_NextVoucherNumbers(p_company, p_fiscalyear, p_documentdate, v_start, v_last) n;
        -- The rules the header's trigger holds lines written before it to, held here under the numbering
        -- lock, as the vouchers they depend on stand now; its trigger passes this one insert (the balance
        -- is summed above, the kept balances added).
        IF v_count > 0 THEN
            v_refusal := dbo.Fun_Acc_HeadLinesRefusal(v_head, true);
            IF v_refusal IS NOT NULL THEN
                RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        PERFORM Main.SP_SwitchRule('RowHistory.dbo.tbl_acc_headdocumentaccounting', true);
        PERFORM Main.SP_SwitchRule('voucher save new header', true);
        INSERT INTO Tbl_Acc_HeadDocumentAccounting
            (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, DaysNo, DocumentDate, CodeDocumentSpecies,
             DocumentStateNo, SystemDocument, IssuantID, SeconderID, BuildID, RNArm, DocumentDes, Attach, Selected,
             Tot)
        VALUES (v_head.RecNo, v_head.Company, v_head.FiscalYear, v_numbers.DocumentNo, v_numbers.AdvertNo,
                v_numbers.DaysNo, v_head.DocumentDate, v_head.CodeDocumentSpecies, v_head.DocumentStateNo,
                v_head.SystemDocument, p_issuantid, 0, v_head.BuildID, v_head.RNArm, p_documentdes,
                coalesce(p_attach, 0), coalesce(p_isselected, 1), v_debit);
        PERFORM Main.SP_SwitchRule('RowHistory.dbo.tbl_acc_headdocumentaccounting', false);
        PERFORM Main.SP_SwitchRule('voucher save new header', false);
        -- The records the two history triggers write for these inserts (Main.Trg_Main_HistoryLogMaker: the
        -- rows' keys in the order written, the company, the header's number), in one statement.
        INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, TableCompanyId, TableId)
        SELECT 1, session_user, r.Name, r.Keys, p_company, r.Id
          FROM (SELECT 1 AS n, 'dbo.tbl_acc_detaildocumentaccounting' AS Name,
                       (SELECT jsonb_agg(jsonb_build_object('company', p_company, 'drecno', k) ORDER BY k)
                          FROM generate_series(v_first_key, v_first_key + v_count - 1) k) AS Keys,
                       NULL::integer AS Id
                 WHERE v_count > 0
                UNION ALL
                SELECT 2, 'dbo.tbl_acc_headdocumentaccounting',
                       jsonb_build_array(jsonb_build_object('company', p_company, 'recno', v_recno)), v_recno) r
         ORDER BY r.n;
        SET CONSTRAINTS dbo.Tbl_Acc_DetailDocumentAccounting_Voucher IMMEDIATE;
    ELSE
        -- The balance checked now, before the numbering lock a re-dated voucher takes below; a change of
        -- state marks the voucher again for the commit's check.
        PERFORM dbo.SP_Acc_CheckVoucherBalance(p_company, v_recno);
        IF v_stored_date IS DISTINCT FROM p_documentdate THEN
            v_days := dbo.Fun_Acc_NextDaysNo(p_company, p_fiscalyear, p_documentdate);
        END IF;
        UPDATE Tbl_Acc_HeadDocumentAccounting h
           SET DocumentDate = p_documentdate, CodeDocumentSpecies = p_codedocumentspecies,
               DocumentStateNo = v_state, RNArm = v_arm, DocumentDes = p_documentdes,
               Attach = coalesce(p_attach, 0), Selected = coalesce(p_isselected, 1), Tot = v_debit,
               DaysNo = coalesce(v_days, h.DaysNo), ModifyDate = localtimestamp, ModifyUser = session_user
         WHERE h.Company = p_company AND h.RecNo = v_recno;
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
