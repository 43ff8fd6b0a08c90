-- Issues the group ledger's summary vouchers of the definite vouchers numbered p_fromno..p_tono of the
-- company's group (the company and its direct members) in one statement, cut into runs as the accounting
-- ledger cuts its own (dbo.Fun_Acc_SummaryRuns): right 495. The summaries are the issuing company's,
-- numbered on through the numbering lock of its summary vouchers; the group's definite lock is held so no
-- voucher leaves the definite state while it is summed. A range that leaves a gap after the issued
-- summaries is refused; one that overlaps an issued summary is refused by the table's exclusion constraint
-- on the real ranges (so also for any other writer). The first refusal raises its message; the result is the number of
-- summaries issued.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_IssueDocumentTotal(
    p_company integer, p_fiscalyear varchar, p_kind integer, p_entry integer, p_fromno integer,
    p_tono integer, p_documentdate varchar DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_scope integer[] := dbo.Fun_Arm_GroupCompanies(p_company);
    v_first integer;
    v_last integer;
    v_count integer;
    v_covered integer;
    v_key integer;
    v_number integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 495);
    PERFORM dbo.Fun_Acc_CheckSummaryRange(p_kind, p_fromno, p_tono, p_documentdate);
    PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Arm_DocumentTotal.DocumentNo', p_fiscalyear);
    PERFORM pg_advisory_xact_lock(dbo.Fun_Arm_TreeRoot(p_company), hashtext('tbl_arm_definite'));

    CREATE TEMP TABLE Tmp_Arm_IssueDocumentTotal ON COMMIT DROP AS
    SELECT s.* FROM (
        SELECT array_agg(h.DocumentNo ORDER BY h.DocumentNo) AS Nos,
               array_agg(h.DocumentDate ORDER BY h.DocumentNo) AS Dates,
               array_agg(h.CodeDocumentSpecies ORDER BY h.DocumentNo) AS Species,
               array_agg(h.SystemDocument::integer ORDER BY h.DocumentNo) AS Systems
          FROM Tbl_Arm_HeadDocumentAccounting h
         WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_fiscalyear AND h.CodeDocumentSpecies <> 200
           AND h.DocumentStateNo = 4 AND h.DocumentNo BETWEEN p_fromno AND p_tono) x
    CROSS JOIN LATERAL dbo.Fun_Acc_SummaryRuns(p_kind, p_entry, x.Nos, x.Dates, x.Species, x.Systems) s;

    SELECT count(*), min(t.StartNo), max(t.EndNo) INTO v_count, v_first, v_last FROM Tmp_Arm_IssueDocumentTotal t;
    IF v_count = 0 THEN
        RAISE EXCEPTION 'در اين محدوده سند قطعي شده اي نيست' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT coalesce(sum(t.EndNo - t.StartNo + 1), 0), coalesce(max(t.DocumentNo), 0) INTO v_covered, v_number
      FROM Tbl_Arm_DocumentTotal t WHERE t.Company = p_company AND t.FiscalYear = p_fiscalyear;
    IF v_covered + 1 < v_first THEN
        RAISE EXCEPTION 'براي اسناد قبل از اين تاريخ سند کل صادر نشده ست.' USING ERRCODE = 'check_violation';
    END IF;

    v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Arm_DocumentTotal', v_count);
    BEGIN
        INSERT INTO Tbl_Arm_DocumentTotal (RecNo, Company, FiscalYear, DocumentNo, DocumentDate, StartDate, EndDate,
                                           StartNo, EndNo, CountDocument, SystemDocument)
        SELECT v_key + s.n - 1, p_company, p_fiscalyear, v_number + s.n,
               CASE p_kind WHEN 1 THEN p_documentdate WHEN 2 THEN s.EndDate ELSE s.StartDate END,
               CASE WHEN p_kind <> 3 THEN s.StartDate END, CASE WHEN p_kind <> 3 THEN s.EndDate END,
               s.StartNo, s.EndNo, s.EndNo - s.StartNo, s.SystemDocument
          FROM (SELECT t.*, row_number() OVER (ORDER BY t.StartNo)::integer AS n FROM Tmp_Arm_IssueDocumentTotal t) s;
    EXCEPTION WHEN exclusion_violation THEN
        RAISE EXCEPTION 'انتخاب سندها تداخل دارد.' USING ERRCODE = 'exclusion_violation';
    END;
    DROP TABLE Tmp_Arm_IssueDocumentTotal;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_IssueDocumentTotal(integer, varchar, integer, integer, integer, integer, varchar)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_IssueDocumentTotal(integer, varchar, integer, integer, integer, integer, varchar)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_IssueDocumentTotal IS
    'Issues the group ledger''s summary vouchers of a range of definite vouchers, refusing overlaps and gaps; called by the group summary issue window.';
