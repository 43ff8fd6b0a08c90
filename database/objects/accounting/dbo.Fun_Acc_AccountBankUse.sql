-- The systems that use a bank account, probed by its RecNo in the voucher lines and the treasury rows; p_notes
-- counts note vouchers too (a delete), without it they are passed over (a change of the code).
DROP FUNCTION IF EXISTS dbo.Fun_Acc_AccountBankUse(integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_AccountBankUse(p_company integer, p_recno integer, p_notes boolean)
RETURNS TABLE (SystemNo integer, Caption text) LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY SELECT u.SystemNo, u.Caption
      FROM dbo.Fun_Acc_FormalUse(p_company, p_recno, NULL, p_notes, ARRAY[
        ['2', 'حسابداري', 'dbo', 'tbl_acc_detaildocumentaccounting', 'rnaccountbank', 'key', 'notes'],
        ['2', 'حسابداري', 'acc', 'tbl_detaildocument', 'rnaccountbank', 'key', 'notes'],
        ['1', 'خزانه داري', 'dbo', 'tbl_exr_detailaccounting', 'rnaccountbank', 'key', '']]) u;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Acc_AccountBankUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_AccountBankUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_AccountBankUse IS
    'The systems that use a bank account. Called by TForm_Acc_DefineAccountBank before an edit and a delete.';
