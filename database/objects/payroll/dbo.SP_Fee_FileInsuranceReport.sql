-- Marks a built insurance list of the company filed (right 14056) once its social-security files are
-- written whole: from then on it is neither deleted nor built again.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_FileInsuranceReport(p_company integer, p_number integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 14056);
    UPDATE Tbl_Fee_InsuranceReportHeads SET Filed = 1, FiledAt = coalesce(FiledAt, localtimestamp(0))
     WHERE Company = p_company AND ReportNumber = p_number;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'هیچ اطلاعاتی برای گزارش گیری وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_FileInsuranceReport(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_FileInsuranceReport(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_FileInsuranceReport IS
    'Marks a built insurance list filed once its files are written (right 14056). Called by the social-security files window.';
