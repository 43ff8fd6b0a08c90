-- Deletes a built insurance list of the company whole (right 14055); a filed list, whose files went to
-- the insurer, stays.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteInsuranceReport(p_company integer, p_number integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_filed smallint;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 14055);
    SELECT Filed INTO v_filed FROM Tbl_Fee_InsuranceReportHeads
     WHERE Company = p_company AND ReportNumber = p_number FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'هیچ اطلاعاتی برای گزارش گیری وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_filed = 1 THEN
        RAISE EXCEPTION 'فایل این لیست بیمه ایجاد شده است و قابل حذف نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    DELETE FROM Tbl_Fee_InsuranceReportHeads WHERE Company = p_company AND ReportNumber = p_number;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteInsuranceReport(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteInsuranceReport(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteInsuranceReport IS
    'Deletes a built insurance list with its rows (right 14055) unless it is filed. Called by the monthly insurance list window.';
