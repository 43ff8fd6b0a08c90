-- Takes the numbering lock of a treasury kind's numbers in a fiscal year (its document numbers, among the
-- documents that count for accounting or open the system, and its reference numbers), held until the
-- transaction ends: every writer of those numbers takes it, as late in its save as the numbers can come,
-- so that the saves of other kinds and years are numbered meanwhile. The opening documents' receipt
-- numbers of a kind, which run across the years, take the kind's opening lock before it (p_opening).
CREATE OR REPLACE FUNCTION Exr.SP_LockNumberSeries(p_company integer, p_fiscal_year text, p_kind integer,
                                                   p_opening boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_opening THEN
        PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Exr_HeadDocument.DocumentNo', 'O|K' || p_kind);
    END IF;
    PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Exr_HeadDocument.DocumentNo',
                                     'Y' || coalesce(p_fiscal_year, '') || '|K' || p_kind);
END $$;
REVOKE ALL ON FUNCTION Exr.SP_LockNumberSeries(integer, text, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_LockNumberSeries IS
    'Takes the numbering lock of a treasury kind''s numbers in a fiscal year. Called by Exr.SP_SaveDocument, Exr.SP_SaveOpening, Exr.SP_OpeningHandOver and dbo.SP_Exr_SortDocument.';
