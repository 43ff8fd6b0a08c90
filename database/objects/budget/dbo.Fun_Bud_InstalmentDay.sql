-- The one calendar rule of instalment days: an instalment of a schedule of period p_period is kept under the
-- day of p_period's own calendar (Tbl_Cos_Calendar.RNPeriod = p_period) with the same date as the day
-- p_calendar, whatever calendar that day comes from (the period's own, or its parent's); null when the
-- period has no such day. The instalment save keys its rows through it and the voucher issue from forecasts
-- finds the instalments of a day through it.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_InstalmentDay(p_company integer, p_period integer, p_calendar integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT o.Id
      FROM dbo.Tbl_Cos_Calendar d
      JOIN dbo.Tbl_Cos_Calendar o ON o.Company = d.Company AND o.RNPeriod = p_period
                                 AND o.PersianDate = d.PersianDate
     WHERE d.Company = p_company AND d.Id = p_calendar
     ORDER BY o.Id
     LIMIT 1
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_InstalmentDay(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_InstalmentDay IS
    'The key day of an instalment: the day of the schedule period''s own calendar with the given day''s date. Called by dbo.SP_Bud_SaveRecoveryInstallMents and the voucher issue from forecasts.';
