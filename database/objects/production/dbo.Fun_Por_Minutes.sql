-- The minutes of an "hh:mm" time (hours may pass 23); null when the text is no such time. Built-ins only and
-- no settings of its own, so that it is inlined into the report's statements rather than called a row.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_Minutes(p_time text)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(p_time, '')) ~ '^[0-9]{1,2}:[0-5][0-9]$'
                THEN split_part(btrim(p_time), ':', 1)::integer * 60 + split_part(btrim(p_time), ':', 2)::integer END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_Minutes(text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_Minutes IS
    'Minutes of an hh:mm time text. Called by the daily report save.';
