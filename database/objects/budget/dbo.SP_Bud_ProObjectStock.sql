-- The opening and closing stock of every day of the production forecast rows of a period: the row's opening
-- stock plus production less sales of the days before, and after the day. One statement over the period.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ProObjectStock(p_company integer, p_period integer)
RETURNS void LANGUAGE sql AS $$
    UPDATE dbo.Tbl_Bud_ProObjectDetail d
       SET PeriodStart = s.Closing - s.Moved, PeriodEnd = s.Closing
      FROM (SELECT x.DRecNo, coalesce(x.ProObject, 0) - coalesce(x.QtySale, 0) AS Moved,
                   coalesce(p.PeriodStart, 0)
                   + sum(coalesce(x.ProObject, 0) - coalesce(x.QtySale, 0))
                         OVER (PARTITION BY x.RNProObject ORDER BY c.PersianDate, c.Id) AS Closing
              FROM dbo.Tbl_Bud_ProObjectDetail x
              JOIN dbo.Tbl_Bud_ProObject p ON p.Company = x.Company AND p.RecNo = x.RNProObject
              JOIN dbo.Tbl_Cos_Calendar c ON c.Id = x.RNCalendar
             WHERE p.Company = p_company AND p.RefMaster = p_period) s
     WHERE d.Company = p_company AND d.DRecNo = s.DRecNo
       AND (d.PeriodStart, d.PeriodEnd) IS DISTINCT FROM (s.Closing - s.Moved, s.Closing)
$$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ProObjectStock(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ProObjectStock IS
    'Recomputes the daily stock of a period''s production forecast. Called by the production forecast''s save, derivation and day window.';
