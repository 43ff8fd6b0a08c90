-- The body of the posting interface's two forms (Acc.SP_SendAndSaveDocument, whose head holds the contract):
-- the lines either from p_lines, a jsonb array as dbo.Fun_Acc_VoucherLines reads it, or, where p_staged
-- names a module's staging table, straight from that table's rows of p_stagedcompany and p_stageduser in
-- AutoNumber order (Acc.Fun_StagedLinesQuery: the columns and values of Acc.Fun_StagedVoucherLines' json,
-- without writing and parsing it: a month's sales posting spent more than half of its save on that).
-- Executed only by the two forms.
CREATE OR REPLACE FUNCTION Acc.SP_SendAndSaveLines(
    p_company integer, p_fiscalyear varchar, p_documentdate varchar, p_issuantid integer, p_codedocument integer,
    p_attach integer, p_sort integer, p_rarm integer, p_documentdes text, p_selected integer, p_documents jsonb,
    p_lines jsonb, p_staged regclass, p_stagedcompany integer, p_stageduser integer)
RETURNS TABLE (RecNo integer, DocumentNo integer, AdvertNo integer, DaysNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_build integer;
    v_right integer;
    v_start integer;
    v_last integer;
    v_end varchar;
    v_arm integer;
    v_documents integer;
    v_recorded integer;
    v_debit numeric;
    v_credit numeric;
    v_failing integer;
    v_message text;
    v_recno integer;
    v_document integer;
    v_advert integer;
    v_days integer;
    v_lines integer;
    v_first_key integer;
    v_nestloop text;
    v_hashjoin text;
    v_mergejoin text;
    v_formal text;
    v_center text;
    v_bykey boolean;
    v_selection_refused constant text := 'اسناد انتخابی وضعیت صدور سند را ندارند';
BEGIN
    SELECT m.BuildID, m.RightNo INTO v_build, v_right FROM Acc.Tbl_PostingModules m
     WHERE m.CodeDocument = p_codedocument;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سیستم ارسال کننده سند تعریف نشده است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- A member company's voucher comes into its main company from the member's session: the group's
    -- transfer function has checked both companies and says so by its switch; code 119 needs that switch.
    IF p_codedocument = 119 OR NOT Main.Fun_IsInstallationRole() THEN
        IF p_codedocument = 119 THEN
            IF NOT Main.Fun_RuleSwitchedOff('Arm.MemberPosting') THEN
                RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
            END IF;
        ELSE
            IF p_issuantid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
                RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
            END IF;
            -- (a module's posting that checked its right per document kind, a twin bound to a kind,
            -- says so by its switch)
            PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN Main.Fun_RuleSwitchedOff('Acc.KindRightChecked')
                                                               THEN NULL ELSE v_right END);
        END IF;
    END IF;

    v_message := dbo.Fun_Acc_NewVoucherRefusal(p_company, p_fiscalyear, p_documentdate);
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
    END IF;
    -- Shared with other postings, exclusive to the renumbering: held until this transaction ends, so a
    -- renumbering also waits for the postings under way.
    IF NOT dbo.Fun_Acc_ShareRenumberingLock(p_company) THEN
        RAISE EXCEPTION 'اسناد در حال شماره گذاری می باشند' USING ERRCODE = 'lock_not_available';
    END IF;
    SELECT r.StartNumber, r.EndNumber INTO v_start, v_last FROM dbo.Fun_Acc_VoucherRange(p_company, p_fiscalyear) r;
    IF NOT (coalesce(v_start, 0) > 0 AND v_start < coalesce(v_last, 0)) THEN
        -- The same refusal, naming where the base is set, as the voucher window's own save gives.
        RAISE EXCEPTION '%', dbo.Fun_Acc_NumberingUnset() USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear;
    IF v_end IS NULL OR NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_documentdate), false)
       OR p_documentdate < p_fiscalyear OR p_documentdate > v_end THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF p_rarm >= 1 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = p_company AND a.RecNo = p_rarm)
    THEN
        RAISE EXCEPTION 'کاربر به شعبه دسترسی ندارد' USING ERRCODE = 'check_violation';
    END IF;
    IF p_rarm >= 1 AND NOT Main.Fun_IsInstallationRole()
       AND EXISTS (SELECT 1 FROM Acc.Tbl_PostingModules m WHERE m.CodeDocument = p_codedocument AND m.UserArmOnly)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                        WHERE u.Company = p_company AND u.RNArm = p_rarm AND u.AccessEdit = 1
                          AND u.UserID = p_issuantid) THEN
        RAISE EXCEPTION 'کاربر به شعبه دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_arm := CASE WHEN p_rarm >= 1 THEN p_rarm
                  ELSE (SELECT a.RecNo FROM Tbl_Main_DefineArm a WHERE a.Company = p_company AND a.Active = 1
                         ORDER BY a.RecNo LIMIT 1) END;

    -- The lines in voucher order, with the codes of their accounts. Sends of more than 100 lines join their
    -- Moein and project by hashing, as the lines' source is reckoned one row whatever it holds and a line
    -- would look its accounts up alone (5,000 lines: 25 ms against 15); a send of 100 lines or fewer looks
    -- them up by key whatever the source is reckoned (3,000 Moeins and projects: three lines 1.0 ms hashed
    -- against 0.2, three staged ones 2.1 against 1.5): the staged table's statistics may be of another run,
    -- so its rows are counted first, by the table's key, to 101 at most. Lines that keep the order they are
    -- sent in are numbered by it, without a second numbering and its sort of the whole lines (5,000 lines:
    -- 1 ms).
    IF p_staged IS NULL THEN
        v_bykey := jsonb_array_length(coalesce(p_lines, '[]')) <= 100;
    ELSE
        EXECUTE format('SELECT count(*) <= 100 FROM (SELECT FROM %s LIMIT 101) s', Acc.Fun_StagedRows(p_staged))
           INTO v_bykey USING p_stagedcompany, p_stageduser;
    END IF;
    DROP TABLE IF EXISTS pg_temp.Tmp_Acc_PostingLines;
    v_nestloop := current_setting('enable_nestloop');
    v_hashjoin := current_setting('enable_hashjoin');
    v_mergejoin := current_setting('enable_mergejoin');
    IF v_bykey THEN
        PERFORM set_config('enable_hashjoin', 'off', true), set_config('enable_mergejoin', 'off', true);
    ELSE
        PERFORM set_config('enable_nestloop', 'off', true);
    END IF;
    EXECUTE format($q$CREATE TEMP TABLE Tmp_Acc_PostingLines ON COMMIT DROP AS
    SELECT %s AS Row,
           x.*, m.RecNo AS MoeinFound, coalesce(m.Formal, '') AS MoeinFormal, m.CodeMoein AS MoeinCode,
           coalesce(x."RNOther", x."RNPersona", x."RNCompany", x."RNCredibility", x."RNAccountBank",
                    x."RNCellar", x."RNAsset", x."RNCash", x."RNSaleGroupObject",
                    x."RNSaleGroupCustomer") AS DetailRecNo,
           p.CodeProject AS ProjectCode
      FROM %s x
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = $3 AND m.RecNo = x."RNMoein"
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = $3 AND p.RecNo = x."RNProject"$q$,
        CASE WHEN p_sort = 1 AND p_codedocument NOT IN (106, 113)
             THEN 'row_number() OVER (ORDER BY coalesce(x."Creditor", 0), coalesce(x."Debtor", 0), m.CodeMoein,
                                               x."Ordinal")::integer'
             ELSE 'x."Ordinal"::integer' END,
        CASE WHEN p_staged IS NULL THEN 'dbo.Fun_Acc_VoucherLines(coalesce($4, ''[]''::jsonb))'
             ELSE '(' || Acc.Fun_StagedLinesQuery(p_staged) || ')' END)
      USING p_stagedcompany, p_stageduser, p_company, p_lines;
    PERFORM set_config('enable_nestloop', v_nestloop, true), set_config('enable_hashjoin', v_hashjoin, true),
            set_config('enable_mergejoin', v_mergejoin, true);

    -- The sources recorded against the voucher's key first (their refusal comes before the lines'): a record
    -- of a voucher gone is given up, one of a live voucher refuses, and a document posted at the same moment
    -- by another user waits for that posting and is then refused (its record's key is taken).
    v_recno := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Acc_HeadDocumentAccounting');
    DROP TABLE IF EXISTS pg_temp.Tmp_Acc_PostingSources;
    CREATE TEMP TABLE Tmp_Acc_PostingSources ON COMMIT DROP AS
    SELECT DISTINCT coalesce(x."Kind", 0) AS Kind, x."RecNo" AS Document
      FROM jsonb_to_recordset(coalesce(p_documents, '[]'::jsonb)) AS x("RecNo" integer, "Kind" integer)
     WHERE x."RecNo" > 0;
    GET DIAGNOSTICS v_documents = ROW_COUNT;
    ANALYZE pg_temp.Tmp_Acc_PostingSources;
    IF v_documents = 0 THEN
        RAISE EXCEPTION '%', v_selection_refused USING ERRCODE = 'check_violation';
    END IF;
    WITH held AS (
        SELECT s.DocumentKind, s.RNDocument,
               EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                        WHERE h.Company = s.Company AND h.RecNo = s.RefRecNo) AS Live
          FROM pg_temp.Tmp_Acc_PostingSources d
          JOIN Acc.Tbl_PostedDocuments s ON s.Company = p_company AND s.BuildID = v_build
                                        AND s.DocumentKind = d.Kind AND s.RNDocument = d.Document),
    given AS (
        DELETE FROM Acc.Tbl_PostedDocuments s USING held
         WHERE NOT held.Live AND s.Company = p_company AND s.BuildID = v_build
           AND s.DocumentKind = held.DocumentKind AND s.RNDocument = held.RNDocument)
    SELECT count(*) FILTER (WHERE held.Live) INTO v_recorded FROM held;
    IF v_recorded > 0 THEN
        RAISE EXCEPTION '%', v_selection_refused USING ERRCODE = 'check_violation';
    END IF;
    BEGIN
        INSERT INTO Acc.Tbl_PostedDocuments (Company, BuildID, DocumentKind, RNDocument, RefRecNo)
        SELECT p_company, v_build, d.Kind, d.Document, v_recno FROM pg_temp.Tmp_Acc_PostingSources d;
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION '%', v_selection_refused USING ERRCODE = 'check_violation';
    END;
    -- The totals and every line's check in one read of the copy (a second read for the check cost 0.3-0.5
    -- ms of 5,000 lines); the first failing line in order names the message.
    SELECT coalesce(sum(t."Debtor"), 0), coalesce(sum(t."Creditor"), 0), count(*),
           min(t.Row) FILTER (WHERE dbo.Fun_Acc_CheckVoucherLine(
               t.MoeinFormal, t.MoeinFound IS NOT NULL, p_codedocument, t."Des", t."RNOther", t."RNPersona",
               t."RNCompany", t."RNCredibility", t."RNAccountBank", t."RNCellar", t."RNAsset", t."RNCash",
               t."RNSaleGroupObject", t."RNSaleGroupCustomer", t."RNCostcenter", t."RNProject", t."RNValuta",
               t."Debtor", t."Creditor", t."VDebtor", t."VCreditor", t."CurEqualRate") IS NOT NULL)
      INTO v_debit, v_credit, v_lines, v_failing
      FROM pg_temp.Tmp_Acc_PostingLines t;
    IF v_lines = 0 OR v_debit <> v_credit THEN
        RAISE EXCEPTION '%', CASE WHEN p_codedocument = 106 AND v_lines > 0 THEN 'سناد انتخابی تراز نمی باشند'
                                  ELSE v_selection_refused END
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_failing IS NOT NULL THEN
        SELECT dbo.Fun_Acc_CheckVoucherLine(
                   t.MoeinFormal, t.MoeinFound IS NOT NULL, p_codedocument, t."Des", t."RNOther", t."RNPersona",
                   t."RNCompany", t."RNCredibility", t."RNAccountBank", t."RNCellar", t."RNAsset", t."RNCash",
                   t."RNSaleGroupObject", t."RNSaleGroupCustomer", t."RNCostcenter", t."RNProject", t."RNValuta",
                   t."Debtor", t."Creditor", t."VDebtor", t."VCreditor", t."CurEqualRate")
          INTO v_message
          FROM pg_temp.Tmp_Acc_PostingLines t
         WHERE t.Row = v_failing;
        RAISE EXCEPTION '%', 'در ردیف(' || v_failing || ')' || v_message USING ERRCODE = 'check_violation';
    END IF;

    -- Numbered last (below): until then the voucher holds numbers of its own key, which no other has.
    INSERT INTO Tbl_Acc_HeadDocumentAccounting
        (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, DaysNo, DocumentDate, CodeDocumentSpecies,
         DocumentStateNo, Tot, SystemDocument, IssuantID, SeconderID, BuildID, RNArm, DocumentDes, Attach, Selected)
    VALUES (v_recno, p_company, p_fiscalyear, -v_recno, -v_recno, -v_recno, p_documentdate, p_codedocument, 2,
            CASE WHEN p_codedocument = 106 THEN round(v_debit, 0) ELSE v_debit END, 0, p_issuantid, 0, v_build,
            v_arm, p_documentdes, CASE WHEN p_codedocument = 111 THEN coalesce(p_attach, 0) ELSE 0 END,
            coalesce(p_selected, 1));

    v_first_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Acc_DetailDocumentAccounting', v_lines);
    -- The voucher integrity triggers let the posting interface alone change a posted voucher.
    PERFORM Main.SP_SwitchRule('posting', true);
    -- The codes of the line's first detail account, of its own kind, and of its cost centre are read in this
    -- statement (an update of the lines' copy rewrote each line): the detail-account list and the cost
    -- centres belong to the chart's later tables, taken where they are installed. The copy has no statistics
    -- and is reckoned some hundreds of lines whatever it holds, so a few lines would hash or merge the whole
    -- lists (50,000 persons, 5,000 cost centres: about 1 ms of a five-line voucher); they look each code up
    -- by key instead, and larger sends join the lists, which is the faster below a few thousand look-ups.
    v_formal := $k$f.Company = $1 AND f.RecNo = t.DetailRecNo
            AND f.StateFormal = CASE WHEN t."RNOther" IS NOT NULL THEN 1 WHEN t."RNPersona" IS NOT NULL THEN 2
                                     WHEN t."RNCompany" IS NOT NULL THEN 3
                                     WHEN t."RNCredibility" IS NOT NULL THEN 6
                                     WHEN t."RNAccountBank" IS NOT NULL THEN 7
                                     WHEN t."RNCellar" IS NOT NULL THEN 9 WHEN t."RNAsset" IS NOT NULL THEN 10
                                     WHEN t."RNCash" IS NOT NULL THEN 11
                                     WHEN t."RNSaleGroupObject" IS NOT NULL THEN 12 ELSE 13 END$k$;
    v_center := $k$c.Company = $1 AND c.RecNo = t."RNCostcenter"$k$;
    EXECUTE format($q$INSERT INTO Tbl_Acc_DetailDocumentAccounting
        (Company, DRecNo, RefRecNo, Row, Des, Debtor, Creditor, CurEqualRate, VDebtor, VCreditor, DateDetection,
         NoDetection, RNValuta, RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal, DRNArm, RNMoein,
         RNCostcenter, RNProject, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset,
         RNCash, RNSaleGroupObject, RNSaleGroupCustomer, CodeMoein, CodeFormal, CodeCostCenter, CodeProject)
    SELECT $1, $2 - 1 + t.Row, $3, t.Row, t."Des", coalesce(t."Debtor", 0),
           coalesce(t."Creditor", 0), coalesce(t."CurEqualRate", 0), coalesce(t."VDebtor", 0),
           coalesce(t."VCreditor", 0), t."DateDetection", t."NoDetection", t."RNValuta", t."RNGroupFormal",
           t."RNGroupCostFormal", t."RNGroupProjectFormal", coalesce(t."DRNArm", $4), t."RNMoein",
           t."RNCostcenter", t."RNProject", t."RNOther", t."RNPersona", t."RNCompany", t."RNCredibility",
           t."RNAccountBank", t."RNCellar", t."RNAsset", t."RNCash", t."RNSaleGroupObject",
           t."RNSaleGroupCustomer", t.MoeinCode, %s, %s, t.ProjectCode
      FROM pg_temp.Tmp_Acc_PostingLines t%s%s$q$,
        CASE WHEN to_regclass('dbo.view_acc_listformal') IS NULL THEN 'NULL::varchar(30)'
             WHEN v_bykey THEN '(SELECT f.CodeFormal FROM dbo.View_Acc_ListFormal f WHERE ' || v_formal || ')'
             ELSE 'f.CodeFormal' END,
        CASE WHEN to_regclass('dbo.tbl_acc_definecostcenter') IS NULL THEN 'NULL::varchar(30)'
             WHEN v_bykey THEN '(SELECT c.CodeCostCenter FROM dbo.Tbl_Acc_DefineCostCenter c WHERE ' || v_center || ')'
             ELSE 'c.CodeCostCenter' END,
        CASE WHEN to_regclass('dbo.view_acc_listformal') IS NULL OR v_bykey THEN ''
             ELSE E'\n      LEFT JOIN dbo.View_Acc_ListFormal f ON ' || v_formal END,
        CASE WHEN to_regclass('dbo.tbl_acc_definecostcenter') IS NULL OR v_bykey THEN ''
             ELSE E'\n      LEFT JOIN dbo.Tbl_Acc_DefineCostCenter c ON ' || v_center END)
      USING p_company, v_first_key, v_recno, v_arm;
    PERFORM Main.SP_SwitchRule('posting', false);

    -- The numbering lock is held to the commit: taken last, it is held only as long as the commit itself.
    SELECT n.DocumentNo, n.AdvertNo, n.DaysNo INTO v_document, v_advert, v_days
      FROM dbo.SP_Acc_NumberVoucher(p_company, v_recno, p_fiscalyear, p_documentdate, v_start, v_last) n;

    RETURN QUERY SELECT v_recno, v_document, v_advert, v_days;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_SendAndSaveLines(integer, varchar, varchar, integer, integer, integer, integer, integer, text, integer, jsonb, jsonb, regclass, integer,
                                               integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_SendAndSaveLines IS
    'The body of Acc.SP_SendAndSaveDocument''s two forms, lines from jsonb or from a staging table. Called by Acc.SP_SendAndSaveDocument.';
