-- A change of a Moein's detail kinds turns the fiscal year's temporary vouchers that have a line on it back
-- into notes, inside the caller's transaction (checked and final vouchers keep the Moein from changing).
-- Returns the number of vouchers turned.
CREATE OR REPLACE FUNCTION Acc.SP_MoeinVouchersToNotes(p_company integer, p_recno integer, p_fiscal_year text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    -- The Moein window's edit right.
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 412);
    UPDATE Tbl_Acc_HeadDocumentAccounting h SET DocumentStateNo = 1
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscal_year AND h.DocumentStateNo = 2
       AND EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                    WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.RNMoein = p_recno);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION Acc.SP_MoeinVouchersToNotes(integer, integer, text) TO tarvanel_user;

-- Whether vouchers use a Moein: checked or final ones of the fiscal year, and any of another year.
CREATE OR REPLACE FUNCTION Acc.Fun_MoeinVoucherUse(p_company integer, p_recno integer, p_fiscal_year text,
                                                   OUT CheckedThisYear boolean, OUT OtherYears boolean)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                     JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                    WHERE d.Company = p_company AND d.RNMoein = p_recno AND h.FiscalYear = p_fiscal_year
                      AND h.DocumentStateNo >= 3),
           EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                     JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                    WHERE d.Company = p_company AND d.RNMoein = p_recno AND h.FiscalYear <> p_fiscal_year)
$$;
GRANT EXECUTE ON FUNCTION Acc.Fun_MoeinVoucherUse(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_MoeinVouchersToNotes IS
    'Turns the fiscal year''s vouchers on a Moein into notes. Called by the Moein window when the detail kinds change, after the user''s Yes.';
COMMENT ON FUNCTION Acc.Fun_MoeinVoucherUse IS
    'Whether checked or final vouchers of the year, or vouchers of other years, use a Moein. Called by the Moein window before an edit.';
