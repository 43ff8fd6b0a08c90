-- Removes the classification of the cash line c (the right to undo a final voucher is needed), under the
-- same lock as the save. Returns the number of rows removed.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_DeleteCashManagement(p_company integer, p_cash_line integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_voucher integer;
    v_rows integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR NOT Main.Fun_HasRight(465)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید.' USING ERRCODE = '42501';
    END IF;
    SELECT d.RefRecNo INTO v_voucher
      FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = p_company AND d.DRecNo = p_cash_line;
    IF v_voucher IS NOT NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('Tbl_Acc_CashCircuit'), v_voucher);
    END IF;
    DELETE FROM Tbl_Acc_CashCircuit r WHERE r.Company = p_company AND r.DRecNoCash = p_cash_line;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_DeleteCashManagement FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_DeleteCashManagement TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_DeleteCashManagement IS
    'Removes the classification of one cash line. Called by the classification window.';
