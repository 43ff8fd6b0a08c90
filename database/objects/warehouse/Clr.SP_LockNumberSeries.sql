-- Takes the numbering lock of one series of warehouse document numbers (Clr.Fun_NumberSeries), or of one
-- date's day sequence (p_series 'Day|' and the date), until the transaction ends: the same lock for every
-- writer of these numbers (the document saves, the automatic receipts, re-numbering), per company and
-- series, so that the documents of other series, other warehouses among them, are numbered meanwhile.
CREATE OR REPLACE FUNCTION Clr.SP_LockNumberSeries(p_company integer, p_series text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(p_company, hashtext(lower('Tbl_Clr_HeadDocument|' || p_series)));
END $$;
REVOKE ALL ON FUNCTION Clr.SP_LockNumberSeries(integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_LockNumberSeries IS
    'Takes the numbering lock of a series of warehouse document numbers or of a date''s day sequence. Called by Clr.Fun_NextDocumentNo, Clr.Fun_NextDayNo and the warehouse document writers.';
