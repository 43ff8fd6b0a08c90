-- The numbers of a new budget voucher of the company: document and reference numbers next in the company's
-- budget range of the year (the numbering of budget vouchers, kind 100), the daily number next on the date.
-- Takes the numbering lock of the company's year first (held until the transaction ends) and reads the
-- maxima after it, so two saves never take one number. Refuses without a range and when it is used up.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_NextNumbers(p_company integer, p_fiscalyear varchar, p_documentdate varchar,
                                                   OUT DocumentNo integer, OUT AdvertNo integer,
                                                   OUT DaysNo integer)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_start integer;
    v_end integer;
BEGIN
    PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Bud_HeadDocumentAccounting.DocumentNo', p_fiscalyear);
    SELECT n.StartNumber, n.EndNumber INTO v_start, v_end
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = p_company AND n.StartFiscalYear = p_fiscalyear AND k.IndexDocument = 100
     LIMIT 1;
    IF coalesce(v_end, 0) = 0 THEN
        RAISE EXCEPTION 'نوع شماره گذاری سند مشخص نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT greatest(coalesce(max(h.DocumentNo) FILTER (WHERE h.DocumentNo BETWEEN v_start AND v_end), 0) + 1, v_start),
           greatest(coalesce(max(h.AdvertNo) FILTER (WHERE h.AdvertNo BETWEEN v_start AND v_end), 0) + 1, v_start)
      INTO DocumentNo, AdvertNo
      FROM Tbl_Bud_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear;
    IF DocumentNo > v_end THEN
        RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF AdvertNo > v_end THEN
        RAISE EXCEPTION 'شماره عطف در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DaysNo := dbo.Fun_Bud_NextDaysNo(p_company, p_documentdate, 0);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_NextNumbers(integer, varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Bud_NextNumbers IS
    'DocumentNo, AdvertNo and DaysNo of a new budget voucher under the numbering lock. Called by dbo.SP_Bud_SaveDocument.';
