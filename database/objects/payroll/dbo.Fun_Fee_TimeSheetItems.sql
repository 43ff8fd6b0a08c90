-- The items of a person's time sheet of a month and cost kind, with what their shares spread: p_kind 1
-- salary gives the fixed items together as item 0 ("عوامل ثابت") and each other benefit of the month's
-- payslip that is not 0; 2 the bonus (255), 3 years of service (131), 4 leave (135), when the month has
-- them. Amount is the item's whole rials; TimeBase the minutes shares in time are measured against: the
-- month's overtime for item 19, its holiday work for item 21, the person's actual working time of the month
-- (Tbl_Fee_ActualMonthInfo) for every other item.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TimeSheetItems(p_company integer, p_person varchar, p_year integer,
                                                      p_month integer, p_kind integer)
RETURNS TABLE (BehoofCode integer, BehoofName varchar, Amount numeric, TimeBase integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH items AS (
        SELECT CASE WHEN x.Fixed THEN 0 ELSE x.BehoofCode END AS Code,
               CASE WHEN x.Fixed THEN 'عوامل ثابت' ELSE x.BehoofName END AS Name, sum(x.Amount) AS Amount
          FROM dbo.Fun_Fee_TimeSheetBenefits(p_company, p_person, p_year, p_month) x
         WHERE p_kind = 1
         GROUP BY 1, 2
        UNION ALL
        SELECT 255, 'عیدی', sum(t.Price) FROM Tbl_Fee_BuyTide t
         WHERE p_kind = 2 AND t.Company = p_company AND t.PersonelCode = p_person AND t.Year = p_year
           AND t.Month = p_month HAVING count(*) > 0
        UNION ALL
        SELECT 131, 'سنوات', sum(x.Pay) FROM Tbl_Fee_BuyYears x
         WHERE p_kind = 3 AND x.Company = p_company AND x.PersonelCode = p_person AND x.Year = p_year
           AND x.Month = p_month AND x.IndexKind = 0 HAVING count(*) > 0
        UNION ALL
        SELECT 135, 'مرخصی', sum(v.Pay) FROM Tbl_Fee_BuyVacation v
         WHERE p_kind = 4 AND v.Company = p_company AND v.PersonelCode = p_person AND v.Year = p_year
           AND v.Month = p_month AND v.IndexKind = 0 HAVING count(*) > 0),
    record AS (
        SELECT coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'HP110'), 0) * 60
                   + coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'SP110'), 0) AS Overtime,
               coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'HP111'), 0) * 60
                   + coalesce(sum(w.Amount) FILTER (WHERE w.ItemName = 'SP111'), 0) AS HolidayWork
          FROM Tbl_Fee_MonthInfoItems w
         WHERE w.Company = p_company AND w.PersonelCode = p_person AND w.Year = p_year AND w.Month = p_month
           AND w.ItemName IN ('HP110', 'SP110', 'HP111', 'SP111'))
    SELECT it.Code, it.Name::varchar, trunc(coalesce(it.Amount, 0)),
           trunc(CASE it.Code WHEN 19 THEN r.Overtime WHEN 21 THEN r.HolidayWork
                 ELSE coalesce((SELECT a.Hour * 60 + a.Minute FROM Tbl_Fee_ActualMonthInfo a
                                 WHERE a.Company = p_company AND a.Year = p_year AND a.Month = p_month
                                   AND a.PersonelCode = p_person), 0) END)::integer
      FROM items it CROSS JOIN record r
     ORDER BY it.Code
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TimeSheetItems(integer, varchar, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TimeSheetItems(integer, varchar, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TimeSheetItems IS
    'The items of a person''s monthly time sheet with their amounts and time bases. Read by the time-sheet window, its save dbo.SP_Fee_SaveCostProject and the default sheets.';
