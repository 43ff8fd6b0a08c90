-- The systems that use a project, probed by its RecNo in every table that refers to one; p_notes counts
-- note vouchers too (a delete), without it they are passed over (an edit of code and title).
DROP FUNCTION IF EXISTS dbo.Fun_Acc_ProjectUse(integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ProjectUse(p_company integer, p_recno integer, p_notes boolean)
RETURNS TABLE (SystemNo integer, Caption text) LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY SELECT u.SystemNo, u.Caption
      FROM dbo.Fun_Acc_FormalUse(p_company, p_recno,
               (SELECT CodeProject FROM dbo.Tbl_Acc_DefineProject WHERE Company = p_company AND RecNo = p_recno),
               p_notes, ARRAY[
        ['2', 'حسابداري', 'dbo', 'tbl_acc_detaildocumentaccounting', 'rnproject', 'key', 'notes'],
        ['2', 'حسابداري', 'acc', 'tbl_detaildocument', 'rnproject', 'key', 'notes'],
        ['6', 'فروش و حسابداري فروش', 'sal', 'tbl_headdocument', 'refproject', 'key', ''],
        ['6', 'فروش و حسابداري فروش', 'sal', 'tbl_detaildocument', 'drefproject', 'key', ''],
        ['6', 'فروش و حسابداري فروش', 'sal', 'tbl_definetreaty', 'refproject', 'key', ''],
        ['3', 'حقوق و دستمزد', 'dbo', 'tbl_fee_costcenterproject', 'rnproject', 'key', ''],
        ['3', 'حقوق و دستمزد', 'dbo', 'tbl_fee_detailcostproject', 'rnproject', 'key', ''],
        ['3', 'حقوق و دستمزد', 'dbo', 'tbl_fee_settingfee', 'rnproject', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_assetmodify', 'rnproject', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_timesheet', 'refproject', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_costcenterproject', 'refproject', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_detailasset', 'accrnproject', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_headexport', 'accrnproject', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_headmodify', 'nrnproject', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_headmodify', 'accrnproject', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_notabsorb', 'refproject', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_detaildocument', 'rndproject', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_headdocument', 'rnproject', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_headdocument', 'rncellar', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_wastermoein', 'rnproject', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'clr', 'tbl_headorderbuy', 'refproject', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'clr', 'tbl_headautodocument', 'refproject', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'clr', 'tbl_detailorderbuy', 'drefproject', 'key', ''],
        ['1', 'خزانه داري', 'dbo', 'tbl_exr_detailaccounting', 'rnproject', 'key', ''],
        ['4', 'تعریف ایستگاه', 'dbo', 'tbl_main_stationspecifications', 'rnproject', 'key', '']]) u;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Acc_ProjectUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ProjectUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_ProjectUse IS
    'The systems that use a project. Called by TForm_Acc_DefineProject before an edit and a delete.';
