-- The minutes of a "d : h : m" text at a working day of p_day_minutes; a part that is no number counts 0.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DurationMinutes(p_text text, p_day_minutes integer)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(CASE WHEN btrim(split_part(p_text, ':', 1)) ~ '^-?[0-9]+$'
                         THEN btrim(split_part(p_text, ':', 1))::numeric END, 0) * coalesce(p_day_minutes, 0)
         + coalesce(CASE WHEN btrim(split_part(p_text, ':', 2)) ~ '^-?[0-9]+$'
                         THEN btrim(split_part(p_text, ':', 2))::numeric END, 0) * 60
         + coalesce(CASE WHEN btrim(split_part(p_text, ':', 3)) ~ '^-?[0-9]+$'
                         THEN btrim(split_part(p_text, ':', 3))::numeric END, 0)
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_DurationMinutes(text, integer) IS
    'The minutes of a "days : hours : minutes" text. Used by the leave balance.';
