-- Why a month's payslips of a company may not be calculated or changed now, as the message the user sees;
-- null when they may: a live session is building the month's payroll voucher (its hold in
-- Tbl_Fee_TempAccountingSimultaneous), or a voucher holds payslips of the month, until it is taken back.
-- The month's payslips are read whole by the month index: asked as an EXISTS, the planner expected a
-- posted payslip early in a scan of the table and read every payslip of every company for a month with
-- none posted (each payslip a calculation saves asks: 4 ms a save with twelve months of 5,000 held).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_MonthPostingRefusal(p_company integer, p_year integer, p_month integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_TempAccountingSimultaneous h
                      WHERE h.Company = p_company AND h.DocumentType = 1 AND h.Year = p_year AND h.Month = p_month
                        AND Main.Fun_SessionIsLive(h.SessionKey))
            THEN 'سند حقوق در جای دیگر درحال صدور به حسابداری می باشد'
        WHEN (SELECT bool_or(coalesce(f.AdvertNo, 0) > 0) FROM Tbl_Fee_MonthFee f
               WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0)
            THEN 'برای ماه ' || (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر','آبان','آذر','دی',
                                        'بهمن','اسفند'])[p_month] || ' سند حسابداری صادره شده است.'
    END
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_MonthPostingRefusal(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_MonthPostingRefusal(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_MonthPostingRefusal IS
    'Why a month''s payslips may not change while its voucher is built or posted. For dbo.SP_Fee_SavePayslip and the time sheets.';
