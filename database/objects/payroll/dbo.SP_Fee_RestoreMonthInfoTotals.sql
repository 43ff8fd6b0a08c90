-- Puts a person's bonus days, service years and leave totals back as they were before the work record of
-- the month took effect (kept on the record when it was first stored). Called inside the work record's
-- rewrite and delete only, for the person's latest record.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_RestoreMonthInfoTotals(p_company integer, p_person varchar, p_year integer,
                                                            p_month integer)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    UPDATE Tbl_Fee_DefinePersonel p
       SET TideTotal = h.PriorTideTotal, YearsTotal = h.PriorYearsTotal, DVacationTotal = h.PriorDVacationTotal,
           HVacationTotal = h.PriorHVacationTotal, MVacationTotal = h.PriorMVacationTotal
      FROM Tbl_Fee_MonthInfo h
     WHERE h.Company = p_company AND h.PersonelCode = p_person AND h.Year = p_year AND h.Month = p_month
       AND p.Company = h.Company AND p.PersonelCode = h.PersonelCode
$$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_RestoreMonthInfoTotals(integer, varchar, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_RestoreMonthInfoTotals IS
    'Restores a person''s running totals from before a work record. Called by dbo.SP_Fee_SaveMonthInfo and dbo.SP_Fee_DeleteMonthInfo.';
