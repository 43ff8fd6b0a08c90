-- The systems that use a company detail account, probed by its RecNo in every table that refers to one; p_notes counts note
-- vouchers too (a delete), without it they are passed over (an edit of code and title).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CompanyUse(p_company integer, p_recno integer, p_notes boolean)
RETURNS TABLE (SystemNo integer, Caption text) LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY SELECT u.SystemNo, u.Caption
      FROM dbo.Fun_Acc_FormalUse(p_company, p_recno,
               (SELECT CodeCompany FROM dbo.Tbl_Acc_DefineCompany WHERE Company = p_company AND RecNo = p_recno),
               p_notes, ARRAY[
        ['2', 'حسابداري', 'dbo', 'tbl_acc_detaildocumentaccounting', 'rncompany', 'key', 'notes'],
        ['2', 'حسابداري', 'acc', 'tbl_detaildocument', 'rncompany', 'key', 'notes'],
        ['1', 'خزانه داري', 'dbo', 'tbl_exr_headdocument', 'codeformal', 'code', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_headdocument', 'rnformal', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_assetmodify', 'rnresponsible', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_headasset', 'rncompany', 'key', ''],
        ['6', 'فروش و حسابداري فروش', 'sal', 'tbl_definecustomer', 'refformal', 'key', ''],
        ['6', 'فروش و حسابداري فروش', 'sal', 'tbl_defineseller', 'rnpersona', 'key', '']]) u;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Acc_CompanyUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_CompanyUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_CompanyUse IS
    'The systems that use a company detail account. Called by TForm_Acc_DefineCompany before an edit and a delete.';
