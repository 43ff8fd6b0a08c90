-- Deletes a month's tax summary of an office (right 715), refused while a later month's summary of the
-- office exists.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteShortReportTaxFee(p_company integer, p_year integer, p_month integer,
                                                             p_codearm integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 715);
    PERFORM dbo.Fun_Fee_TaxSummaryLaterGuard(p_company, p_year, p_month, p_codearm, 'حذف');
    DELETE FROM Tbl_Fee_ShortReportTaxFee
     WHERE Company = p_company AND Year = p_year AND Month = p_month AND CodeArm = p_codearm;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteShortReportTaxFee(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteShortReportTaxFee(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteShortReportTaxFee IS
    'Deletes a month''s tax summary of an office (715) unless a later one exists. Called by the tax summary window.';
