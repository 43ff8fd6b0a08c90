-- A solar date "yyyy/mm/dd" p_months months later, its day cut to the last day of the month it falls in
-- (the last month has 29 days here: a leap year's 30th is not taken as an instalment's day).
CREATE OR REPLACE FUNCTION Sal.Fun_SolarAddMonths(p_date text, p_months integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_year integer := split_part(p_date, '/', 1)::integer;
    v_month integer := split_part(p_date, '/', 2)::integer - 1 + p_months;
    v_day integer := split_part(p_date, '/', 3)::integer;
BEGIN
    v_year := v_year + floor(v_month / 12.0)::integer;
    v_month := (v_month % 12 + 12) % 12 + 1;
    v_day := least(v_day, CASE WHEN v_month <= 6 THEN 31 WHEN v_month <= 11 THEN 30 ELSE 29 END);
    RETURN lpad(v_year::text, 4, '0') || '/' || lpad(v_month::text, 2, '0') || '/' || lpad(v_day::text, 2, '0');
END $$;

COMMENT ON FUNCTION Sal.Fun_SolarAddMonths IS
    'A solar date some months later. Called by the instalments of a shop settlement (Sal.SP_SaveRecieveAndClearing).';
