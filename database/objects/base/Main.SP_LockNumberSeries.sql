-- Takes the numbering lock of one series of document numbers until the transaction ends: p_numbers names
-- the numbers ('Sal.Tbl_HeadDocument.DocumentNo', 'Tbl_Clr_HeadDocument.DocumentNo'...), p_series the
-- series within them as the module keys its series (fiscal year, kind, warehouse, form...). Every writer
-- of the series' numbers takes the same lock, per company and series, so that the documents of other
-- series are numbered meanwhile; a writer takes it as late in its save as the number can come.
CREATE OR REPLACE FUNCTION Main.SP_LockNumberSeries(p_company integer, p_numbers text, p_series text)
RETURNS void LANGUAGE plpgsql SET search_path = Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(p_company, hashtext(lower(p_numbers || '|' || p_series)));
END $$;
REVOKE ALL ON FUNCTION Main.SP_LockNumberSeries(integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_LockNumberSeries IS
    'Takes the numbering lock of a series of document numbers. Called by the warehouse document writers (Clr.Fun_NextDocumentNo and others) and the sale document writers (Sal.Fun_NextDocumentNo, Sal.SP_SaveDocument, Sal.SP_SortDocument).';
