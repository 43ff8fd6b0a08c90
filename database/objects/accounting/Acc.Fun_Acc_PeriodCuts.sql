-- Which ends of a period of dates cut a month: its first month when it starts after the month's first day
-- (or when the period lies within one month it cuts at its end), its last when it ends before the month's
-- last day. The first six months have 31 days, the others 30 at the most. The kept balances serve the
-- months a period holds whole; the lines serve those it cuts.
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_PeriodCuts(p_start_date varchar, p_end_date varchar,
                                                   OUT CutFirst boolean, OUT CutLast boolean)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT right(p_start_date, 2) <> '01' OR left(p_start_date, 7) = left(p_end_date, 7) AND c.CutLast, c.CutLast
      FROM (SELECT p_end_date < left(p_end_date, 7)
                   || CASE WHEN substr(p_end_date, 6, 2) <= '06' THEN '/31' ELSE '/30' END AS CutLast) c
$$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_PeriodCuts(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_Acc_PeriodCuts(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_Acc_PeriodCuts IS
    'Whether a period of dates cuts its first and its last month. Called by Acc.Fun_Acc_PerusalSums and dbo.SP_Acc_AccountPerusal.';
