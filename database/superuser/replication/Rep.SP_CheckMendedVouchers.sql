-- What the voucher save holds its voucher to, asked of the vouchers a mended document touched (p_voucher,
-- and every voucher the statements marked for the balance check, a line's old one too): the total of a
-- voucher the ledger writes is the sum of its lines' debits, as the save writes it, and from the temporary
-- state up its lines balance (dbo.SP_Acc_CheckVoucherBalance, the save's own check, asked now rather than
-- at commit so that the refusal falls on this document alone).
CREATE OR REPLACE FUNCTION Rep.SP_CheckMendedVouchers(p_company integer, p_voucher integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer;
BEGIN
    FOR v_recno IN SELECT p_voucher WHERE p_voucher IS NOT NULL
                   UNION
                   SELECT d.RecNo FROM Acc.Tbl_VoucherBalanceDue d WHERE d.Company = p_company
                   ORDER BY 1 LOOP
        IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                    WHERE h.Company = p_company AND h.RecNo = v_recno AND NOT dbo.Fun_Acc_Posted(h.BuildID)
                      AND h.Tot IS DISTINCT FROM (SELECT coalesce(sum(d.Debtor), 0)
                                                   FROM Tbl_Acc_DetailDocumentAccounting d
                                                  WHERE d.Company = p_company AND d.RefRecNo = v_recno)) THEN
            RAISE EXCEPTION 'جمع سند با جمع اقلام آن برابر نیست' USING ERRCODE = 'check_violation',
                DETAIL = format('voucher %s', v_recno);
        END IF;
        PERFORM dbo.SP_Acc_CheckVoucherBalance(p_company, v_recno);
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_CheckMendedVouchers(integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Rep.SP_CheckMendedVouchers IS
    'Refuses a mended voucher whose total is not its lines'' debits, or that does not balance from the temporary state up. Called by Rep.SP_MendRows.';
