-- A leave balance in minutes as the work record shows it (P124): days, hours and minutes of a working day
-- of p_day_minutes, joined by " : ", each part three characters: "-" and two digits when the balance is
-- negative, three digits otherwise (-2540 at 440 is "-05 : -05 : -40", 3000 is "006 : 006 : 000").
-- Without a working day the whole is hours and minutes.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LeaveBalanceText(p_minutes numeric, p_day_minutes integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT array_to_string(ARRAY(
               SELECT CASE WHEN n < 0 THEN '-' || lpad(part::text, 2, '0') ELSE lpad(part::text, 3, '0') END
                 FROM unnest(ARRAY[d, h, m]) WITH ORDINALITY AS u(part, i) ORDER BY i), ' : ')
      FROM (SELECT n, a,
                   CASE WHEN w > 0 THEN trunc(a / w) ELSE 0 END AS d,
                   CASE WHEN w > 0 THEN trunc(mod(a, w) / 60) ELSE trunc(a / 60) END AS h,
                   CASE WHEN w > 0 THEN mod(mod(a, w), 60) ELSE mod(a, 60) END AS m
              FROM (SELECT trunc(coalesce(p_minutes, 0)) AS n, abs(trunc(coalesce(p_minutes, 0))) AS a,
                           coalesce(p_day_minutes, 0) AS w) x) y
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_LeaveBalanceText(numeric, integer) IS
    'Minutes as the work record''s leave balance text. Used by the work record''s save and the leave balance.';
