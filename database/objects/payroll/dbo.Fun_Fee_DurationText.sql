-- Minutes as days, hours and minutes of a working day of p_day_minutes: "d : h : m", each part toward zero
-- (a negative balance keeps its sign on each part). Without a working day the whole is hours and minutes.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DurationText(p_minutes numeric, p_day_minutes integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT left(d::text, 3) || ' : ' || left(h::text, 3) || ' : ' || left(m::text, 3)
      FROM (SELECT CASE WHEN coalesce(p_day_minutes, 0) > 0 THEN trunc(t / p_day_minutes) ELSE 0 END AS d, t
              FROM (SELECT trunc(coalesce(p_minutes, 0)) AS t) x) y,
           LATERAL (SELECT trunc((t - d * coalesce(p_day_minutes, 0)) / 60) AS h) z,
           LATERAL (SELECT t - d * coalesce(p_day_minutes, 0) - h * 60 AS m) w
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_DurationText(numeric, integer) IS
    'Minutes as "days : hours : minutes" of a working day. Used by the leave balance.';
