-- The later documents of a warehouse's year priced automatically and already confirmed (or priced, with the
-- company's confirmed-documents control off), which hold the figures of the items a save writes before
-- them: those of a later date, and for a stored document keeping its date (p_day) those of a later day
-- number. Read in the order of the date index, with sorting off (enable_sort), so that only that index can
-- give it, as the range after the document: on a company the statistics have not seen, every index that
-- begins with the company looks as good, and the plan kept across saves took the one by formal warehouse
-- and date and read the company's headers whole. The bound is a sub-select, which the planner
-- cannot see into: a plan made for one save's bound would always look cheaper than the one kept for all.
-- Without a day number the bound is the date's last possible one, where the index range begins.
CREATE OR REPLACE FUNCTION Clr.Fun_LaterConfirmedDocuments(p_company integer, p_cellar integer, p_year varchar,
                                                           p_date varchar, p_day integer, p_recno integer)
RETURNS integer[] LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp SET enable_sort = off AS $$
BEGIN
    RETURN (SELECT array_agg(d.RecNo)
              FROM (SELECT d.RecNo FROM Tbl_Clr_HeadDocument d
                     WHERE d.Company = p_company AND d.RNCellar = p_cellar AND d.FiscalYear = p_year
                       AND (d.DocumentDate, d.DayNo) > (SELECT p_date, coalesce(p_day, 2147483647))
                       AND d.IndexDocument <> 1163 AND d.RecNo <> p_recno AND d.AutoPrice = 1
                       AND d.IndexState > CASE WHEN coalesce((SELECT m.ClrControlDocumentConfirmStatus
                                                                FROM Main.Tbl_SystemManager m
                                                               WHERE m.Company = p_company), 1) <> 0 THEN 1 ELSE 2 END
                     ORDER BY d.Company, d.FiscalYear, d.DocumentDate, d.DayNo) d);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_LaterConfirmedDocuments(integer, integer, varchar, varchar, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_LaterConfirmedDocuments IS
    'The later automatically priced, confirmed documents of a warehouse''s year, by the date index whatever the statistics. Called by dbo.SP_Clr_SaveDocument.';
