-- A change of a Moein's detail kinds turns the fiscal year's vouchers that have a line on it back into
-- notes, inside the caller's transaction. Vouchers are read through Acc.View_AllDocument; while the
-- voucher tables are not installed there is nothing to turn. Returns the number of vouchers turned.
CREATE OR REPLACE FUNCTION Acc.SP_MoeinVouchersToNotes(p_company integer, p_recno integer, p_fiscal_year text)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    IF to_regclass('acc.view_alldocument') IS NULL OR NOT EXISTS (
        SELECT 1 FROM pg_attribute WHERE attrelid = 'tbl_acc_headdocumentaccounting'::regclass
           AND attname = 'documentstateno' AND NOT attisdropped) THEN
        RETURN 0;
    END IF;
    EXECUTE 'UPDATE Tbl_Acc_HeadDocumentAccounting h SET DocumentStateNo = 1'
            ' WHERE h.Company = $1 AND h.FiscalYear = $3 AND h.DocumentNo IN'
            ' (SELECT d.DocumentNo FROM Acc.View_AllDocument d'
            '   WHERE d.Company = $1 AND d.RNMoein = $2 AND d.FiscalYear = $3)'
       USING p_company, p_recno, p_fiscal_year;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION Acc.SP_MoeinVouchersToNotes(integer, integer, text) TO tarvanel_user;

-- Whether vouchers use a Moein: checked or final ones of the fiscal year, and any of another year.
CREATE OR REPLACE FUNCTION Acc.Fun_MoeinVoucherUse(p_company integer, p_recno integer, p_fiscal_year text,
                                                   OUT CheckedThisYear boolean, OUT OtherYears boolean)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
BEGIN
    CheckedThisYear := false;
    OtherYears := false;
    IF to_regclass('acc.view_alldocument') IS NULL THEN
        RETURN;
    END IF;
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM Acc.View_AllDocument WHERE Company = $1 AND RNMoein = $2'
            '   AND FiscalYear = $3 AND DocumentStateNo >= 3),'
            ' EXISTS (SELECT 1 FROM Acc.View_AllDocument WHERE Company = $1 AND RNMoein = $2'
            '   AND FiscalYear <> $3 AND DocumentStateNo >= 1)'
       INTO CheckedThisYear, OtherYears USING p_company, p_recno, p_fiscal_year;
END $$;
GRANT EXECUTE ON FUNCTION Acc.Fun_MoeinVoucherUse(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_MoeinVouchersToNotes IS
    'Turns the fiscal year''s vouchers on a Moein into notes. Called by the Moein window when the detail kinds change, after the user''s Yes.';
COMMENT ON FUNCTION Acc.Fun_MoeinVoucherUse IS
    'Whether checked or final vouchers of the year, or vouchers of other years, use a Moein. Called by the Moein window before an edit.';
