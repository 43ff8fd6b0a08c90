-- Refuses making or deleting a month's tax summary of an office while a later month's summary of the
-- office exists (of the same year or a later one), under a lock on the office so two sessions wait.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxSummaryLaterGuard(p_company integer, p_year integer, p_month integer,
                                                           p_codearm integer, p_action text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_ShortReportTaxFee'), p_company * 100000 + p_codearm);
    IF EXISTS (SELECT 1 FROM Tbl_Fee_ShortReportTaxFee
                WHERE Company = p_company AND CodeArm = p_codearm AND (Year, Month) > (p_year, p_month)) THEN
        RAISE EXCEPTION 'بدلیل وجود گزارش ماههای بعد، گزارش این ماه قابل % نمی باشد', p_action
            USING ERRCODE = 'restrict_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TaxSummaryLaterGuard(integer, integer, integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxSummaryLaterGuard IS
    'Refuses a month''s tax summary change while a later one of the office exists. Called by dbo.SP_Fee_SaveShortReportTaxFee and dbo.SP_Fee_DeleteShortReportTaxFee.';
