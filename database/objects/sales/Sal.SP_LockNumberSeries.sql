-- Takes the numbering lock of one series of sale document numbers until the transaction ends: the same
-- lock for everyone who numbers in the series (the sale document save, re-sorting), per company and series,
-- so that documents of other series are numbered meanwhile.
CREATE OR REPLACE FUNCTION Sal.SP_LockNumberSeries(p_company integer, p_series text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(p_company, hashtext(lower('Sal.Tbl_HeadDocument.DocumentNo|' || p_series)));
END $$;
REVOKE ALL ON FUNCTION Sal.SP_LockNumberSeries(integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_LockNumberSeries IS
    'Takes the numbering lock of a series of sale document numbers. Called by Sal.Fun_NextDocumentNo and Sal.SP_SortDocument.';
