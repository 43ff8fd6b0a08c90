-- The numbers of a new group-ledger voucher of the company: document and reference numbers next in the
-- company's range of the year (voucher numbering, kind 400), the daily number next on the date, all over
-- the company's numbering scope. Takes the shared numbering lock of the scope's year first (held until the
-- transaction ends) and reads the maxima after it. Refuses without a range and when the range is used up.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_NextNumbers(p_company integer, p_fiscalyear varchar, p_documentdate varchar,
                                                   OUT DocumentNo integer, OUT AdvertNo integer,
                                                   OUT DaysNo integer)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_scope integer[] := dbo.Fun_Arm_NumberScope(p_company);
    v_range record;
BEGIN
    PERFORM Main.SP_LockNumberSeries(dbo.Fun_Arm_TreeRoot(p_company), 'Tbl_Arm_HeadDocumentAccounting.DocumentNo',
                                     p_fiscalyear);
    SELECT r.StartNumber, r.EndNumber INTO v_range FROM dbo.Fun_Acc_VoucherRange(p_company, p_fiscalyear) r;
    IF coalesce(v_range.EndNumber, 0) = 0 THEN
        RAISE EXCEPTION '%', dbo.Fun_Acc_NumberingUnset() USING ERRCODE = 'check_violation';
    END IF;
    SELECT greatest(coalesce(max(h.DocumentNo) FILTER (WHERE h.DocumentNo BETWEEN v_range.StartNumber
                                                                              AND v_range.EndNumber), 0) + 1,
                    v_range.StartNumber),
           greatest(coalesce(max(h.AdvertNo) FILTER (WHERE h.AdvertNo BETWEEN v_range.StartNumber
                                                                            AND v_range.EndNumber), 0) + 1,
                    v_range.StartNumber)
      INTO DocumentNo, AdvertNo
      FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_fiscalyear;
    IF DocumentNo > v_range.EndNumber THEN
        RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF AdvertNo > v_range.EndNumber THEN
        RAISE EXCEPTION 'شماره عطف در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DaysNo := dbo.Fun_Arm_NextDaysNo(p_company, p_documentdate, 0);
END $$;

COMMENT ON FUNCTION dbo.Fun_Arm_NextNumbers IS
    'DocumentNo, AdvertNo and DaysNo of a new group-ledger voucher under the shared numbering lock. Called by dbo.SP_Arm_SaveDocument and dbo.SP_Arm_CopyDocument.';
