-- The solar day before a date "yyyy/mm/dd" (the last day of the month before on a first; Esfand ends on
-- the 30th only in a leap year, as dbo.Fun_Main_ValidSolarDate counts them); empty for an invalid date.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_DayBefore(p_date text)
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
    d := substr(p_date, 9, 2)::integer;
    IF d > 1 THEN
        d := d - 1;
    ELSE
        m := m - 1;
        IF m = 0 THEN
            m := 12;
            y := y - 1;
        END IF;
        d := CASE WHEN m <= 6 THEN 31 WHEN m <= 11 THEN 30
                  WHEN y % 33 IN (1, 5, 9, 13, 17, 22, 26, 30) THEN 30 ELSE 29 END;
    END IF;
    RETURN lpad(y::text, 4, '0') || '/' || lpad(m::text, 2, '0') || '/' || lpad(d::text, 2, '0');
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_DayBefore(text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_DayBefore IS
    'The solar day before a date. Used by the asset exits and price changes to end threads.';
