-- The numbers of a new voucher: document and reference numbers next in the year's range (never below its
-- start), the day's ordinal next on its date. Takes the shared numbering lock of the voucher numbers
-- (dbo.Fun_Acc_NextDaysNo), held until the writer's transaction ends, so every writer of vouchers numbers
-- one at a time. Raises when the range is used up or a number is already taken. The caller has checked
-- that the range is defined.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_NextVoucherNumbers(p_company integer, p_fiscalyear varchar,
                                                          p_documentdate varchar, OUT DocumentNo integer,
                                                          OUT AdvertNo integer, OUT DaysNo integer)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_start integer;
    v_last integer;
BEGIN
    SELECT r.StartNumber, nullif(r.EndNumber, 0) INTO v_start, v_last
      FROM dbo.Fun_Acc_VoucherRange(p_company, p_fiscalyear) r;
    DaysNo := dbo.Fun_Acc_NextDaysNo(p_company, p_fiscalyear, p_documentdate);
    -- Each largest number read backwards along its unique index: the cost does not grow with the year.
    DocumentNo := greatest(coalesce((SELECT max(h.DocumentNo) FROM Tbl_Acc_HeadDocumentAccounting h
                                      WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear
                                        AND h.DocumentNo BETWEEN v_start AND coalesce(v_last, 2147483647)), 0)
                           + 1, v_start);
    AdvertNo := greatest(coalesce((SELECT max(h.AdvertNo) FROM Tbl_Acc_HeadDocumentAccounting h
                                    WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear
                                      AND h.AdvertNo BETWEEN v_start AND coalesce(v_last, 2147483647)), 0)
                         + 1, v_start);
    IF coalesce(v_last, AdvertNo) < AdvertNo OR coalesce(v_last, DocumentNo) < DocumentNo
       OR EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                   WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear
                     AND (h.AdvertNo = Fun_Acc_NextVoucherNumbers.AdvertNo
                          OR h.DocumentNo = Fun_Acc_NextVoucherNumbers.DocumentNo)) THEN
        RAISE EXCEPTION 'خطا در شماره گذاری عطف سند، لطفا محدوده شماره گذاری اسناد خود را بررسی کنید'
            USING ERRCODE = 'check_violation';
    END IF;
END $$;

COMMENT ON FUNCTION dbo.Fun_Acc_NextVoucherNumbers IS
    'DocumentNo, AdvertNo and DaysNo of a new voucher under the shared numbering lock; used by SP_Acc_SaveDocument and Acc.SP_SendAndSaveDocument.';
