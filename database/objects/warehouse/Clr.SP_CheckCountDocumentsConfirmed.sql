-- A count is compared with confirmed stock only: refused while a document row of the warehouse dated up to
-- the count's date in its year is still temporary.
CREATE OR REPLACE FUNCTION Clr.SP_CheckCountDocumentsConfirmed(p_company integer, p_cellar integer,
                                                               p_fiscal_year text, p_date text)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                WHERE d.Company = p_company AND d.DFiscalYear = p_fiscal_year AND d.DDocumentDate <= p_date
                  AND d.DIndexDocument < 1161 AND d.DRNCellar = p_cellar AND d.DIndexState < 2) THEN
        RAISE EXCEPTION '%', 'تمامی اسناد انبار انتخابی تا تاریخ "' || p_date || '" تایید نشده است.'
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckCountDocumentsConfirmed(integer, integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_CheckCountDocumentsConfirmed IS
    'Refuses a count while documents up to its date wait for confirmation. Called by the count checks and the surplus and shortage issue.';
