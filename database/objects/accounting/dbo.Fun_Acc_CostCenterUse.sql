-- The systems that use a cost centre, probed by its RecNo in every table that refers to one; p_notes
-- counts note vouchers too (a delete), without it they are passed over (an edit of code and title).
DROP FUNCTION IF EXISTS dbo.Fun_Acc_CostCenterUse(integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CostCenterUse(p_company integer, p_recno integer, p_notes boolean)
RETURNS TABLE (SystemNo integer, Caption text) LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY SELECT u.SystemNo, u.Caption
      FROM dbo.Fun_Acc_FormalUse(p_company, p_recno,
               (SELECT CodeCostCenter FROM dbo.Tbl_Acc_DefineCostCenter WHERE Company = p_company AND RecNo = p_recno),
               p_notes, ARRAY[
        ['2', 'حسابداري', 'dbo', 'tbl_acc_detaildocumentaccounting', 'rncostcenter', 'key', 'notes'],
        ['2', 'حسابداري', 'acc', 'tbl_detaildocument', 'rncostcenter', 'key', 'notes'],
        ['6', 'فروش و حسابداري فروش', 'sal', 'tbl_headdocument', 'refcostcenter', 'key', ''],
        ['3', 'حقوق و دستمزد', 'dbo', 'tbl_fee_costcenterproject', 'rncostcenter', 'key', ''],
        ['3', 'حقوق و دستمزد', 'dbo', 'tbl_fee_detailcostproject', 'rncostcenter', 'key', ''],
        ['3', 'حقوق و دستمزد', 'dbo', 'tbl_fee_fiatmaster', 'rncostcenter', 'key', ''],
        ['3', 'حقوق و دستمزد', 'dbo', 'tbl_fee_organization', 'rncostcenter', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_assetmodify', 'rncostcenter', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_timesheet', 'refcostcenter', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_costcenterproject', 'refcostcenter', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_detailasset', 'accrncostcenter', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_headexport', 'accrncostcenter', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_headmodify', 'nrncostcenter', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_headmodify', 'accrncostcenter', 'key', ''],
        ['7', 'اموال و دارايي ثابت', 'dbo', 'tbl_ass_placecostcenter', 'rncostcenter', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_detaildocument', 'rndcostcenter', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_headdocument', 'rncostcenter', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_headdocument', 'rncellar', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'dbo', 'tbl_clr_wastermoein', 'rncostcenter', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'clr', 'tbl_headorderbuy', 'refcostcenter', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'clr', 'tbl_headautodocument', 'refcostcenter', 'key', ''],
        ['5', 'انبار و حسابداري انبار', 'clr', 'tbl_detailorderbuy', 'drefcostcenter', 'key', ''],
        ['1', 'خزانه داري', 'dbo', 'tbl_exr_detailaccounting', 'rncostcenter', 'key', ''],
        ['4', 'تعریف ایستگاه', 'dbo', 'tbl_main_detailstation', 'refrecno', 'key', ''],
        ['4', 'تعریف ایستگاه', 'dbo', 'tbl_main_stationspecifications', 'rnstation', 'key', '']]) u;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Acc_CostCenterUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_CostCenterUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_CostCenterUse IS
    'The systems that use a cost centre. Called by TForm_Acc_DefineCostCenter before an edit and a delete.';
