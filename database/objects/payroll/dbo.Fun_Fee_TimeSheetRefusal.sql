-- Why the time sheets of a month and cost kind (1 salary, 2 bonus, 3 years of service, 4 leave) may not
-- change, as the message the user sees; null when they may: a voucher holds rows of that kind of the
-- company's month (the years and leave reserves for kinds 3 and 4), or, for salary, the month's payslip
-- voucher is being built (dbo.Fun_Fee_MonthPostingRefusal).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TimeSheetRefusal(p_company integer, p_year integer, p_month integer,
                                                        p_kind integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN CASE
        WHEN p_kind = 1 THEN dbo.Fun_Fee_MonthPostingRefusal(p_company, p_year, p_month)
        WHEN EXISTS (SELECT 1 FROM dbo.View_Fee_Reserves r
                      WHERE r.Company = p_company AND r.Year = p_year AND r.Month = p_month AND r.AdvertNo > 0
                        AND r.Kind = CASE p_kind WHEN 2 THEN 'Tide' WHEN 3 THEN 'Years' ELSE 'Vacation' END
                        AND (p_kind = 2 OR r.IndexKind = 0))
            THEN 'برای ماه ' || (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر','آبان','آذر','دی',
                                        'بهمن','اسفند'])[p_month] || ' سند حسابداری صادره شده است.'
    END;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TimeSheetRefusal(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TimeSheetRefusal(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TimeSheetRefusal IS
    'Why a month''s time sheets of a kind may not change. For the time-sheet save and deletes.';
