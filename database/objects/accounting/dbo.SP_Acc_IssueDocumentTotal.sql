-- Issues the summary vouchers of the final vouchers numbered p_fromno..p_tono of a fiscal year, in one
-- statement: the vouchers are read in number order and every run of consecutive numbers that belongs
-- together becomes one summary. p_kind 1 monthly (the opening voucher alone, then the rest; p_entry 1 only
-- the closing-of-accounts vouchers, 2 only the closing voucher, 0 neither of them; dated p_documentdate,
-- the month's last day), 2 daily (per day: ordinary vouchers, then the closing-of-accounts vouchers; the
-- opening voucher alone), 3 one summary per voucher. The closing voucher is always summarised alone, and a
-- run never jumps a number that is not summarised with it. The first refusal raises its message; the
-- result is the number of summaries issued.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_IssueDocumentTotal(
    p_company integer, p_fiscalyear varchar, p_kind integer, p_entry integer, p_fromno integer,
    p_tono integer, p_documentdate varchar DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_first integer;
    v_last integer;
    v_count integer;
    v_covered integer;
    v_key integer;
    v_number integer;
BEGIN
    PERFORM dbo.Fun_Acc_CheckSummaryRange(p_kind, p_fromno, p_tono, p_documentdate);
    -- The same queue as the overlap check, taken first so the reads below see the last issue; and the
    -- finalising queue (Acc.SP_DefiniteDocuments), so no voucher leaves the final state while it is summed.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Acc_DocumentTotal'), p_company);
    PERFORM pg_advisory_xact_lock(p_company, hashtext('tbl_acc_definite'));

    CREATE TEMP TABLE Tmp_Acc_IssueDocumentTotal ON COMMIT DROP AS
    SELECT s.* FROM (
        SELECT array_agg(h.DocumentNo ORDER BY h.DocumentNo) AS Nos,
               array_agg(h.DocumentDate ORDER BY h.DocumentNo) AS Dates,
               array_agg(h.CodeDocumentSpecies::integer ORDER BY h.DocumentNo) AS Species,
               array_agg(h.SystemDocument::integer ORDER BY h.DocumentNo) AS Systems
          FROM Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.CodeDocumentSpecies <> 200
           AND h.DocumentStateNo = 4 AND h.DocumentNo BETWEEN p_fromno AND p_tono) x
    CROSS JOIN LATERAL dbo.Fun_Acc_SummaryRuns(p_kind, p_entry, x.Nos, x.Dates, x.Species, x.Systems) s;

    SELECT count(*), min(StartNo), max(EndNo) INTO v_count, v_first, v_last FROM Tmp_Acc_IssueDocumentTotal;
    IF v_count = 0 THEN
        RAISE EXCEPTION 'در اين محدوده سند قطعي شده اي نيست' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Acc_DocumentTotal t
                WHERE t.Company = p_company AND t.FiscalYear = p_fiscalyear
                  AND t.StartNo <= v_last AND t.EndNo >= v_first) THEN
        RAISE EXCEPTION 'انتخاب سندها تداخل دارد.' USING ERRCODE = 'exclusion_violation';
    END IF;
    SELECT coalesce(sum(t.EndNo - t.StartNo + 1), 0), coalesce(max(t.DocumentNo), 0) INTO v_covered, v_number
      FROM Tbl_Acc_DocumentTotal t WHERE t.Company = p_company AND t.FiscalYear = p_fiscalyear;
    IF v_covered + 1 < v_first THEN
        RAISE EXCEPTION 'براي اسناد قبل از اين تاريخ سند کل صادر نشده ست.' USING ERRCODE = 'check_violation';
    END IF;

    v_key := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Acc_DocumentTotal', v_count);
    INSERT INTO Tbl_Acc_DocumentTotal (RecNo, Company, FiscalYear, DocumentNo, DocumentDate, StartDate, EndDate,
                                       StartNo, EndNo, CountDocument, SystemDocument)
    SELECT v_key + n - 1, p_company, p_fiscalyear, v_number + n,
           CASE p_kind WHEN 1 THEN p_documentdate WHEN 2 THEN s.EndDate ELSE s.StartDate END,
           CASE WHEN p_kind <> 3 THEN s.StartDate END, CASE WHEN p_kind <> 3 THEN s.EndDate END,
           s.StartNo, s.EndNo, s.EndNo - s.StartNo + 1, s.SystemDocument
      FROM (SELECT t.*, row_number() OVER (ORDER BY t.StartNo)::integer AS n FROM Tmp_Acc_IssueDocumentTotal t) s;
    DROP TABLE Tmp_Acc_IssueDocumentTotal;
    RETURN v_count;
END $$;

COMMENT ON FUNCTION dbo.SP_Acc_IssueDocumentTotal IS
    'Issues the summary vouchers of a range of final vouchers (monthly, daily or single), refusing overlaps and gaps; called by the summary-voucher issue dialog.';
