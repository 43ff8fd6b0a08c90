-- The solar day after a date "yyyy/mm/dd"; empty for an invalid date.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_DayAfter(p_date text)
RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    y integer;
    m integer;
    d integer;
BEGIN
    IF NOT dbo.Fun_Main_ValidSolarDate(p_date) THEN
        RETURN '';
    END IF;
    y := substr(p_date, 1, 4)::integer;
    m := substr(p_date, 6, 2)::integer;
    d := substr(p_date, 9, 2)::integer + 1;
    IF NOT dbo.Fun_Main_ValidSolarDate(lpad(y::text, 4, '0') || '/' || lpad(m::text, 2, '0') || '/' || lpad(d::text, 2, '0')) THEN
        d := 1;
        m := m + 1;
        IF m = 13 THEN
            m := 1;
            y := y + 1;
        END IF;
    END IF;
    RETURN lpad(y::text, 4, '0') || '/' || lpad(m::text, 2, '0') || '/' || lpad(d::text, 2, '0');
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_DayAfter(text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_DayAfter IS
    'The solar day after a date. Used by the establishment of assets (the day after the company''s establishment date).';
