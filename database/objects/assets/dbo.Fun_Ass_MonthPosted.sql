-- Why an asset month's time sheet may no longer change: a depreciation row of that month has its voucher.
-- NULL when it may.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_MonthPosted(p_company integer, p_year integer, p_month integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'برای ماه ' || coalesce((SELECT s.Month FROM Tbl_Main_StaticValue s WHERE s.Number = p_month),
                                   p_month::text) || ' سند حسابداری صادره شده است.'
     WHERE EXISTS (SELECT 1 FROM Tbl_Ass_CalcAsset c
                    WHERE c.Company = p_company AND c.Year = p_year AND c.Month = p_month AND c.AdvertNo > 0)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_MonthPosted(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_MonthPosted(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_MonthPosted IS
    'The refusal text when a month''s asset depreciation has a voucher, else NULL. Asked by the time sheet''s window and dbo.SP_Ass_TimeSheetGuard.';
