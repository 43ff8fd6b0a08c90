-- The solar date "yyyy/mm/dd" after the one given.
CREATE OR REPLACE FUNCTION Clr.Fun_SolarNextDay(p_date text)
RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    y integer := substr(p_date, 1, 4)::integer;
    m integer := substr(p_date, 6, 2)::integer;
    d integer := substr(p_date, 9, 2)::integer;
    v text := format('%s/%s/%s', lpad(y::text, 4, '0'), lpad(m::text, 2, '0'), lpad((d + 1)::text, 2, '0'));
BEGIN
    IF dbo.Fun_Main_ValidSolarDate(v) THEN
        RETURN v;
    ELSIF m < 12 THEN
        RETURN format('%s/%s/01', lpad(y::text, 4, '0'), lpad((m + 1)::text, 2, '0'));
    END IF;
    RETURN format('%s/01/01', lpad((y + 1)::text, 4, '0'));
END $$;
COMMENT ON FUNCTION Clr.Fun_SolarNextDay IS 'The next solar day. Called by Clr.Fun_LastPricingDate.';
