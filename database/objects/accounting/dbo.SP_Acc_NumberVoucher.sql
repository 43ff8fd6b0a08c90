-- Numbers a new voucher of the company, inserted by the caller with numbers of its own key, as its
-- writer's last step: the voucher balance checks the transaction has due are made first (they would
-- otherwise run at the commit, while the next writer waits for the numbering lock), then the numbers are
-- taken under the shared numbering lock (dbo.Fun_Acc_NextVoucherNumbers) and written in one statement; the
-- lock is held until the transaction ends. The header's integrity trigger checks the year end again under
-- the lock, for a closing voucher committed since the insert. p_start and p_last: the year's range.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_NumberVoucher(p_company integer, p_recno integer, p_fiscalyear varchar,
                                                    p_documentdate varchar, p_start integer, p_last integer,
                                                    OUT DocumentNo integer, OUT AdvertNo integer,
                                                    OUT DaysNo integer)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    -- Made now, and deferred again for what the transaction writes later (several statements may write
    -- one voucher's lines).
    SET CONSTRAINTS Acc.Trg_Acc_VoucherBalanceCheck IMMEDIATE;
    SET CONSTRAINTS Acc.Trg_Acc_VoucherBalanceCheck DEFERRED;
    SELECT n.DocumentNo, n.AdvertNo, n.DaysNo INTO DocumentNo, AdvertNo, DaysNo
      FROM dbo.Fun_Acc_NextVoucherNumbers(p_company, p_fiscalyear, p_documentdate, p_start, p_last) n;
    UPDATE Tbl_Acc_HeadDocumentAccounting h
       SET DocumentNo = SP_Acc_NumberVoucher.DocumentNo, AdvertNo = SP_Acc_NumberVoucher.AdvertNo,
           DaysNo = SP_Acc_NumberVoucher.DaysNo
     WHERE h.Company = p_company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_NumberVoucher(integer, integer, varchar, varchar, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Acc_NumberVoucher IS
    'Numbers a new voucher under the shared numbering lock as its writer''s last step; used by dbo.SP_Acc_SaveDocument and Acc.SP_SendAndSaveDocument.';
