-- The figures of instalment rows of a sale document (p_rows: [{Date, Rial, PercentPay}, ...] in order):
-- the days from the sale date to each due date (-1 for a due date before the sale date or a date that is
-- no solar date), the interest at the daily rate in percent over those days, rounded half away from zero
-- to whole rials, the row's total, its number, and the schedule's average due days weighted by amount
-- (null without rows, 0 when the amounts add up to nothing). The save stores what this gives, so the days
-- are always counted from the dates as they stand.
CREATE OR REPLACE FUNCTION Sal.Fun_PayMentFigures(p_company integer, p_ref integer, p_rows jsonb)
RETURNS TABLE (Num integer, Date varchar, SumDay integer, DocumentDate varchar, Rial numeric, Interest numeric,
               PercentPay numeric, SumPrice numeric, PayHead integer)
LANGUAGE sql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
    WITH d AS (
        SELECT h.DocumentDate::varchar AS DocumentDate, dbo.Fun_Main_ShamsiToMiladi(h.DocumentDate) AS Sold
          FROM Sal.Tbl_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_ref),
    r AS (
        SELECT e.n::integer AS Num, nullif(btrim(e.v ->> 'Date'), '')::varchar AS Date,
               coalesce(nullif(btrim(e.v ->> 'Rial'), '')::numeric, 0) AS Rial,
               coalesce(nullif(btrim(e.v ->> 'PercentPay'), '')::numeric, 0) AS PercentPay
          FROM jsonb_array_elements(coalesce(p_rows, '[]')) WITH ORDINALITY AS e(v, n)),
    f AS (
        SELECT r.Num, r.Date, d.DocumentDate, r.Rial, r.PercentPay,
               coalesce(CASE WHEN dbo.Fun_Main_ShamsiToMiladi(r.Date) >= d.Sold
                             THEN dbo.Fun_Main_ShamsiToMiladi(r.Date) - d.Sold END, -1) AS SumDay
          FROM r LEFT JOIN d ON true)
    SELECT f.Num, f.Date, f.SumDay, f.DocumentDate, f.Rial,
           round(f.PercentPay * f.Rial / 100 * greatest(f.SumDay, 0), 0),
           f.PercentPay, f.Rial + round(f.PercentPay * f.Rial / 100 * greatest(f.SumDay, 0), 0),
           CASE WHEN sum(f.Rial) OVER () = 0 THEN 0
                ELSE round(sum(f.Rial * greatest(f.SumDay, 0)) OVER () / sum(f.Rial) OVER (), 0)::integer END
      FROM f ORDER BY f.Num
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_PayMentFigures(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_PayMentFigures IS
    'Days, interest, totals and the average due days of instalment rows of a sale document. Called by Sal.SP_SavePayMent and the instalments window.';
