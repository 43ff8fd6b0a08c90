-- The next day sequence number of a date of the fiscal year, other than the document p_recno's: one past
-- the date's highest, under the date's numbering lock (Clr.SP_LockNumberSeries), held until the caller's
-- transaction ends, so the caller takes it as late in its save as it can. Documents of other dates are
-- sequenced meanwhile.
CREATE OR REPLACE FUNCTION Clr.Fun_NextDayNo(p_company integer, p_fiscal_year text, p_date text, p_recno integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Clr.SP_LockNumberSeries(p_company, 'Day|' || p_fiscal_year || '|' || coalesce(p_date, ''));
    RETURN (SELECT coalesce(max(d.DayNo), 0) + 1 FROM Tbl_Clr_HeadDocument d
             WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year AND d.DocumentDate = p_date
               AND d.RecNo IS DISTINCT FROM p_recno);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_NextDayNo(integer, text, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_NextDayNo IS
    'The next day sequence number of a warehouse document date, under the date''s numbering lock. Called by the warehouse document writers.';
