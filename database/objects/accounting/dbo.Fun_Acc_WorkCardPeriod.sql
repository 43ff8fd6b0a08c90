-- The two forms of a period over a span of fiscal years, kept in step: given by dates, the first voucher
-- number dated on or after the start in the first year and the last dated on or before the end in the last
-- year; given by numbers, the date of the lowest voucher numbered at or above the first number in the first
-- year and of the highest numbered at or below the last number in the last year. Classification
-- corrections (200) do not count; without a voucher the number is 0 and the date null.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_WorkCardPeriod(p_company integer, p_start_year varchar,
                                                     p_end_year varchar, p_by_date boolean,
                                                     p_start_date varchar, p_end_date varchar,
                                                     p_start_no integer, p_end_no integer)
RETURNS TABLE (StartDate varchar, EndDate varchar, StartNo integer, EndNo integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH v AS (
        SELECT h.FiscalYear, h.DocumentNo, h.DocumentDate
          FROM dbo.Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.FiscalYear IN (p_start_year, p_end_year)
           AND h.CodeDocumentSpecies IS DISTINCT FROM 200)
    SELECT CASE WHEN p_by_date THEN p_start_date
                ELSE (SELECT v.DocumentDate FROM v WHERE v.FiscalYear = p_start_year AND v.DocumentNo >= p_start_no
                       ORDER BY v.DocumentNo LIMIT 1) END::varchar,
           CASE WHEN p_by_date THEN p_end_date
                ELSE (SELECT v.DocumentDate FROM v WHERE v.FiscalYear = p_end_year AND v.DocumentNo <= p_end_no
                       ORDER BY v.DocumentNo DESC LIMIT 1) END::varchar,
           CASE WHEN p_by_date
                THEN COALESCE((SELECT min(v.DocumentNo) FROM v
                                WHERE v.FiscalYear = p_start_year AND v.DocumentDate >= p_start_date), 0)
                ELSE p_start_no END,
           CASE WHEN p_by_date
                THEN COALESCE((SELECT max(v.DocumentNo) FROM v
                                WHERE v.FiscalYear = p_end_year AND v.DocumentDate <= p_end_date), 0)
                ELSE p_end_no END
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_WorkCardPeriod(integer, varchar, varchar, boolean, varchar, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_WorkCardPeriod(integer, varchar, varchar, boolean, varchar, varchar, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_WorkCardPeriod IS
    'The dates and voucher numbers of a period over a span of fiscal years, the one form derived from the other. Read by the prior-year adjustments worksheet and dbo.SP_Acc_WorkCardChronogram.';
