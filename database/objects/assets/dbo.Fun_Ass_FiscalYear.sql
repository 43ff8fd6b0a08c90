-- The company's fiscal year that starts on p_start, for the asset saves that take a fiscal year; refuses an
-- unknown one with the saves' message.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_FiscalYear(p_company integer, p_start text,
                                                  OUT StartFiscalYear text, OUT EndFiscalYear text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT f.StartFiscalYear, f.EndFiscalYear INTO StartFiscalYear, EndFiscalYear
      FROM Tbl_Main_DefineFiscalYear f WHERE f.Company = p_company AND f.StartFiscalYear = p_start;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سال مالی نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_FiscalYear(integer, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_FiscalYear IS
    'A fiscal year of the company by its start, refused when unknown. Called by the asset document saves.';
