-- A voucher the transfer window has just saved from another database: records the sender's key on it and,
-- for a new voucher, takes the sender's reference number where that number is free in the year's range
-- (the save's numbering lock is still held). Needs the transfer right (509).
CREATE OR REPLACE FUNCTION dbo.SP_Acc_MarkTransferredVoucher(p_company integer, p_recno integer,
                                                             p_sender_recno integer, p_advertno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_year varchar;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 509);
    UPDATE Tbl_Acc_HeadDocumentAccounting h SET TransferRecNo = p_sender_recno
     WHERE h.Company = p_company AND h.RecNo = p_recno
    RETURNING h.FiscalYear INTO v_year;
    IF coalesce(p_advertno, 0) > 0 THEN
        UPDATE Tbl_Acc_HeadDocumentAccounting h SET AdvertNo = p_advertno
          FROM dbo.Fun_Acc_VoucherRange(p_company, v_year) r
         WHERE h.Company = p_company AND h.RecNo = p_recno AND h.AdvertNo IS DISTINCT FROM p_advertno
           AND p_advertno >= r.StartNumber AND (coalesce(r.EndNumber, 0) = 0 OR p_advertno <= r.EndNumber)
           AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting o
                            WHERE o.Company = h.Company AND o.FiscalYear = h.FiscalYear AND o.AdvertNo = p_advertno);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_MarkTransferredVoucher(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_MarkTransferredVoucher(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_MarkTransferredVoucher IS
    'Records the sender''s key and reference number on a transferred voucher. Called by the voucher transfer.';
