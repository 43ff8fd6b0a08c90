-- Whether a text is a solar date "yyyy/mm/dd" of the calendar: months 1 to 12, Esfand 30 only in a leap
-- year (the year modulo 33 is 1, 5, 9, 13, 17, 22, 26 or 30), as the program's own date check decides.
CREATE OR REPLACE FUNCTION dbo.Fun_Main_ValidSolarDate(p_date text)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    y integer;
    m integer;
    d integer;
BEGIN
    IF p_date IS NULL OR p_date !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RETURN false;
    END IF;
    y := substr(p_date, 1, 4)::integer;
    m := substr(p_date, 6, 2)::integer;
    d := substr(p_date, 9, 2)::integer;
    RETURN y >= 1 AND m BETWEEN 1 AND 12 AND d >= 1
        AND d <= CASE WHEN m <= 6 THEN 31
                      WHEN m <= 11 THEN 30
                      WHEN y % 33 IN (1, 5, 9, 13, 17, 22, 26, 30) THEN 30
                      ELSE 29 END;
END $$;

COMMENT ON FUNCTION dbo.Fun_Main_ValidSolarDate IS
    'Whether a text is a valid solar date yyyy/mm/dd. Called by the company trigger Main.Trg_Main_DefineCompany_Values.';
