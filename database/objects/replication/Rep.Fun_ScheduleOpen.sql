-- Whether a receiving schedule lets the stream in at a time: every p_every days (kind 1) or weeks (kind 2,
-- on the start date's weekday) counted from the start date, between the start and end times of such a day
-- (an end at or before the start runs past midnight into the next day). No schedule (kind 0), or a day
-- before the start date: closed.
CREATE OR REPLACE FUNCTION Rep.Fun_ScheduleOpen(p_kind integer, p_every integer, p_start date, p_from time,
                                                p_to time, p_at timestamp)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_kind IN (1, 2) AND p_every > 0 AND p_start IS NOT NULL AND p_from IS NOT NULL AND p_to IS NOT NULL
               AND EXISTS (
                   -- The day the window opened: today, or yesterday for a window past midnight.
                   SELECT 1 FROM (VALUES (p_at::date, p_at::time >= p_from AND (p_to <= p_from OR p_at::time < p_to)),
                                         (p_at::date - 1, p_to <= p_from AND p_at::time < p_to)) AS d (day, inside)
                    WHERE d.inside AND d.day >= p_start
                      AND (d.day - p_start) % (p_every * CASE p_kind WHEN 2 THEN 7 ELSE 1 END) = 0), false)
$$;
COMMENT ON FUNCTION Rep.Fun_ScheduleOpen IS
    'Whether a receiving schedule (every n days or weeks, between two times) is open at a time. Called by Rep.SP_RunSchedules and the schedule window.';
