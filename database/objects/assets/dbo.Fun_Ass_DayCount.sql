-- The days from one solar date to another, both included; 0 when the first is later or either is no date.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_DayCount(p_from text, p_to text)
RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT coalesce(greatest(dbo.Fun_Main_ShamsiToMiladi(p_to) - dbo.Fun_Main_ShamsiToMiladi(p_from) + 1, 0), 0)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_DayCount(text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_DayCount IS
    'Days between two solar dates, both included. Used by the life of a depreciation thread (dbo.Fun_Ass_CompleteDate and its callers).';
